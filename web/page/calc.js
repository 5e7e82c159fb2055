// パラメータ計算: the twelve results, the value presets and the stat table export.
'use strict';

// --- parameter calculation -------------------------------------------------
// The fields in the order the page's model numbers them.
let calcFields = null;
const calcFieldIds = () => (calcFields ||= core.surfaceFields('calcPage'));
// Each result the core names, and the label that shows it.
const CalcLabels = {
  hpKotai: 'hpKotaiLabel', hpKisoLevel: 'hpKisoLevelLabel', atKisoLevel: 'attackKisoLevelLabel',
  dfKisoLevel: 'defenseKisoLevelLabel', spKisoLevel: 'specialKisoLevelLabel', agKisoLevel: 'speedKisoLevelLabel',
  hpParameter: 'hpParameterLabel', atParameter: 'attackParameterLabel', dfParameter: 'defenseParameterLabel',
  saParameter: 'specialAttackParameterLabel', sdParameter: 'specialDefenseParameterLabel', agParameter: 'speedParameterLabel',
};
// The derived values an export shows, in the order the core gives them.
const ExportShown = ['hpKotaiLabel', 'hpKisoLevelLabel', 'attackKisoLevelLabel', 'defenseKisoLevelLabel',
                     'specialKisoLevelLabel', 'speedKisoLevelLabel'];
// The page's model in the core holds the fields' texts as they are now.
let calcPage;
function calcModel() {
  if (!calcPage) calcPage = new core.CalcPage();
  calcFieldIds().forEach((id, i) => calcPage.setText(i, $(id).value));
  return calcPage;
}
// The texts a preset or a result word wrote into the model, shown in the fields.
function showCalcFields() {
  calcFieldIds().forEach((id, i) => { const t = calcPage.text(i); if ($(id).value !== t) $(id).value = t; });
}
function recalculate() {
  const results = calcModel().results();
  for (const [name, label] of Object.entries(CalcLabels)) $(label).textContent = results[name];
}
function exportStatTable() {
  const result = calcModel().exportFile();
  // The page shows the values the file is written with; the parameters stay as they are.
  result.shown.forEach((text, i) => { $(ExportShown[i]).textContent = text; });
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
