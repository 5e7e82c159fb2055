// パラメータチェック, and what both checks' result lists share: the row tool
// tips, 候補の内訳 and copying the rows.
'use strict';

// --- parameter check -------------------------------------------------------
let checkList, programList, checkConditions = null, programConditions = null;
// The page's fields stand in the page as the build wrote them; here they are wired.
function buildCheckPage() {
  checkList = new WordList($('checkResultList'), applyKotaiWord);
  checkList.rowTip = rowTip(() => checkConditions);
  checkList.tipLine = $('checkRowTip');
  $('startCheckButton').addEventListener('click', startParameterCheck);
}
// A result row's tool tip: the word taken apart, in the core's words.
function rowTip(conditions) {
  return (word) => { const c = conditions(); return c ? c.toolTip(word) : ''; };
}
// A list's conditions are replaced when its check runs again.
function replaceConditions(old, next) {
  if (old) old.delete();
  return next;
}
// A fault the core found in the fields: its warning, then the field again.
async function showFieldFault(fault, ids) {
  await showError(fault.message);
  const field = $(ids[fault.field]);
  field.focus();
  field.select();
}
function warnNoSpecies() { return showError(core.noSpeciesSelectedMessage()); }
// The level caught at and the six parameters, in the order the core numbers them.
const checkFieldIds = () => core.surfaceFields('checkPage');
function startParameterCheck() {
  if (core.selectedSpecies() < 0) return warnNoSpecies();
  const ids = checkFieldIds();
  const texts = ids.map((id) => $(id).value);
  const result = core.parameterCheck(texts, $('shinyCheckBox').checked);
  if (result.fault) return showFieldFault(result.fault, ids);
  const bar = $('checkProgressBar');
  bar.value = 0;
  checkConditions = replaceConditions(checkConditions, core.parameterConditions(texts[0]));
  checkList.setWords(result.words);
  $('checkCountLabel').textContent = core.candidateCountText(result.words.length);
  bar.value = bar.max;
}

// --- candidates explained ---------------------------------------------------
// What the window shows is the core's candidates page; the page lays it out.
let candidatesView = null, candidatesFrom = null;
function showCandidates(list, conditions, checkName) {
  candidatesFrom = { list, conditions, checkName };
  fillCandidates();
  $('candidatesWindow').showModal();
}
function fillCandidates() {
  const { list, conditions, checkName } = candidatesFrom;
  if (candidatesView) candidatesView.delete();
  candidatesView = new core.CandidatesView(checkName, conditions, list.words, $('countDefeatsCheck').checked);
  const t = candidatesView.texts();
  const fill = (id, items) => $(id).replaceChildren(...items.map((text) => { const li = document.createElement('li'); li.textContent = text; return li; }));
  $('candidatesSourceLabel').textContent = t.source;
  $('candidateCountLabel').textContent = t.count;
  $('defeatsCautionLabel').textContent = t.caution;
  $('defeatsCautionLabel').hidden = !t.caution;
  $('noCandidateCausesLabel').textContent = t.causes;
  $('noCandidateCausesLabel').hidden = !t.causes;
  fill('remainingValues', t.hasCandidates ? t.remaining.map((r, i) => r + '（' + t.wordsPerValue[i] + '）') : []);
  fill('splitLevels', t.hasCandidates ? t.splits : []);
  $('splitAssumptionLabel').textContent = t.assumption;
  $('candidatesPlan').hidden = !t.showsPlan;
  $('observationPlanLabel').textContent = t.planText;
  $('everyLevelPlanLabel').textContent = t.everyLevelText;
  $('defeatsGainLabel').textContent = core.defeatsBeforeLook();
  $('defeatsWarningLabel').textContent = t.defeatsNote;
  const body = $('levelOutlookTable').tBodies[0];
  body.replaceChildren(...t.levels.map((row) => {
    const tr = document.createElement('tr');
    tr.tabIndex = 0;
    tr.dataset.level = row.level;
    if (row.key) { tr.className = 'key'; tr.title = row.key; }
    for (const cell of row.cells) tr.insertCell().textContent = cell;
    return tr;
  }));
  $('readingsLevelSpin').min = String(t.firstReadingLevel);
  if (t.levels.length) showReadings(t.levels[0].level);
  const word = list.currentWord();
  $('candidatesRowLabel').textContent = word === null || !conditions ? '' : conditions.toolTip(word);
}
// The readings at a level chosen in the table, with what each leaves.
function showReadings(level) {
  for (const tr of $('levelOutlookTable').tBodies[0].rows) tr.setAttribute('aria-selected', String(Number(tr.dataset.level) === level));
  $('readingsLevelSpin').value = $('readingsLevelSpin').dataset.shown = String(level);
  const view = candidatesView.readingsAt(level);
  $('readingsLabel').textContent = view.heading;
  // Rows of a grid, not of a table: a row out of view is not laid out, and a
  // level can have hundreds of readings.
  $('readingsRows').replaceChildren(...view.rows.map((cells) => {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    row.className = 'readings-row';
    for (const text of cells) {
      const cell = document.createElement('span');
      cell.setAttribute('role', 'cell');
      cell.textContent = text;
      row.appendChild(cell);
    }
    return row;
  }));
  $('readingMeaningLabel').textContent = view.meaning;
}
function buildCandidatesWindow() {
  const levels = $('levelOutlookTable');
  const choose = (e) => { const tr = e.target.closest('tr[data-level]'); if (tr) showReadings(Number(tr.dataset.level)); };
  levels.addEventListener('click', choose);
  levels.addEventListener('keydown', (e) => {
    const tr = e.target.closest('tr[data-level]');
    if (!tr) return;
    if (e.key === 'Enter' || e.key === ' ') { choose(e); e.preventDefault(); }
    else if (e.key === 'ArrowDown' && tr.nextElementSibling) { tr.nextElementSibling.focus(); choose({ target: tr.nextElementSibling }); e.preventDefault(); }
    else if (e.key === 'ArrowUp' && tr.previousElementSibling) { tr.previousElementSibling.focus(); choose({ target: tr.previousElementSibling }); e.preventDefault(); }
  });
  $('countDefeatsCheck').addEventListener('change', fillCandidates);
  // Any level from the next to 100, beside the table's.
  $('readingsLevelSpin').addEventListener('change', () => {
    const input = $('readingsLevelSpin');
    const level = Math.round(Number(input.value));
    if (level >= Number(input.min) && level <= 100) showReadings(level);
    else input.value = input.dataset.shown || input.min;
  });
}
async function copyRows(list, conditions, all) {
  const words = all ? list.words : list.wordsToCopy();
  if (!conditions || !words.length) return;
  await copyText(conditions.copyText(words));
}
