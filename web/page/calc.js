// パラメータ計算: the twelve results, the value presets and the stat table export.
'use strict';

// --- parameter calculation -------------------------------------------------
// The fields in the order the page's model numbers them.
let calcFields = null;
const calcFieldIds = () => (calcFields ||= core.surfaceFields('calcPage'));
// Texts the core gives, each into the label it names.
function showTexts(texts) {
  for (const { label, text } of texts) $(label).textContent = text;
}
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
  showTexts(calcModel().shownResults());
}
function exportStatTable() {
  const result = calcModel().exportFile();
  // The page shows the values the file is written with; the parameters stay as they are.
  showTexts(result.shown);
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
