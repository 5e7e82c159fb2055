// パラメータ計算: the twelve results, the value presets and the stat table export.
'use strict';

// --- parameter calculation -------------------------------------------------
const CalcFields = ['levelEdit', 'attackKotaiEdit', 'defenseKotaiEdit', 'specialKotaiEdit', 'speedKotaiEdit',
                    'hpKisoEdit', 'attackKisoEdit', 'defenseKisoEdit', 'specialKisoEdit', 'speedKisoEdit'];
const CalcLabels = ['hpKotaiLabel', 'hpKisoLevelLabel', 'attackKisoLevelLabel', 'defenseKisoLevelLabel',
                    'specialKisoLevelLabel', 'speedKisoLevelLabel', 'hpParameterLabel', 'attackParameterLabel',
                    'defenseParameterLabel', 'specialAttackParameterLabel', 'specialDefenseParameterLabel',
                    'speedParameterLabel'];
// The page's model in the core holds the fields' texts as they are now.
let calcPage;
function calcModel() {
  if (!calcPage) calcPage = new core.CalcPage();
  CalcFields.forEach((id, i) => calcPage.setText(i, $(id).value));
  return calcPage;
}
// The texts a preset or a result word wrote into the model, shown in the fields.
function showCalcFields() {
  CalcFields.forEach((id, i) => { const t = calcPage.text(i); if ($(id).value !== t) $(id).value = t; });
}
function recalculate() {
  calcModel().results().forEach((text, i) => { $(CalcLabels[i]).textContent = text; });
}
function exportStatTable() {
  const result = calcModel().exportFile();
  // The page shows the values the file is written with; the parameters stay as they are.
  result.shown.forEach((text, i) => { $(CalcLabels[i]).textContent = text; });
  download(result.bytes, 'KORVOUT.TXT');
}
function applyPreset(i) {
  calcModel().applyPreset(i);
  showCalcFields();
  recalculate();
}
function applyKotaiWord(word) {
  calcModel().applyKotaiWord(word);
  showCalcFields();
  recalculate();
}
