// パラメータ計算: the twelve results, the value presets and the stat table export.
'use strict';

// --- parameter calculation -------------------------------------------------
const CalcFields = ['levelEdit', 'attackKotaiEdit', 'defenseKotaiEdit', 'specialKotaiEdit', 'speedKotaiEdit',
                    'hpKisoEdit', 'attackKisoEdit', 'defenseKisoEdit', 'specialKisoEdit', 'speedKisoEdit'];
const CalcLabels = ['hpKotaiLabel', 'hpKisoLevelLabel', 'attackKisoLevelLabel', 'defenseKisoLevelLabel',
                    'specialKisoLevelLabel', 'speedKisoLevelLabel', 'hpParameterLabel', 'attackParameterLabel',
                    'defenseParameterLabel', 'specialAttackParameterLabel', 'specialDefenseParameterLabel',
                    'speedParameterLabel'];
const calcValues = () => CalcFields.map((id) => $(id).value);
function recalculate() {
  core.calcTexts(selectedRow, calcValues()).forEach((text, i) => { $(CalcLabels[i]).textContent = text; });
}
function exportStatTable() {
  const result = core.exportTable(calcValues());
  // The page shows the values the file is written with; the parameters stay as they are.
  result.shown.forEach((text, i) => { $(CalcLabels[i]).textContent = text; });
  download(result.bytes, 'KORVOUT.TXT');
}
let presets;
function applyPreset(i) {
  const p = presets[i];
  if (p.setKotai) for (let k = 0; k < 4; ++k) $(CalcFields[1 + k]).value = p.values[k];
  if (p.setKiso) for (let k = 0; k < 5; ++k) $(CalcFields[5 + k]).value = p.values[4 + k];
  recalculate();
}
function applyKotaiWord(word) {
  core.kotaiOfWord(word).forEach((v, k) => { $(CalcFields[1 + k]).value = String(v); });
  recalculate();
}
