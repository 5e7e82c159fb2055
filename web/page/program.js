// プログラムチェック: the observation list and its file.
'use strict';

// --- program check ---------------------------------------------------------
let observationList;
// The page's fields stand in the page as the build wrote them; here they are wired.
function buildProgramPage() {
  // The open creature's observations, held by the core; the narrow list cuts
  // its rows, and each row's tool tip shows it whole.
  const kind = core.ListKind.Observation;
  observationList = new ListBox($('observationList'), { onSelect: showObservation, onDelete: deleteObservation, model: coreList(kind) });
  observationList.tipLine = $('observationRowTip');
  followList(kind, observationList, updateProgramButtons);
  // A row's cells on a narrow screen, its columns on a wide one.
  narrowScreen.addEventListener('change', () => observationList.render());
  programList = new WordList($('programResultList'), applyKotaiWord);
  programList.rowTip = rowTip(() => programConditions);
  programList.tipLine = $('programRowTip');
  $('addObservationButton').addEventListener('click', () => {
    // A row the list's file could not hold is not added: the field says why.
    const added = core.observationRow(observationFieldValues());
    if (added.fault) return showFieldFault(added.fault, observationFieldIds());
    core.addObservation(added.row);
  });
  $('deleteObservationButton').addEventListener('click', deleteObservation);
  $('clearObservationsButton').addEventListener('click', () => core.clearList(kind));
  $('startProgramCheckButton').addEventListener('click', startProgramCheck);
  $('gainedFromDefeatListButton').addEventListener('click', fillGainedFromDefeatList);
  $('gainedKisoOk').addEventListener('click', acceptGainedKiso);
  $('gainedKisoCancel').addEventListener('click', () => $('gainedKisoDialog').close());
  $('gainedKisoDialog').addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.target.tagName === 'INPUT') { e.preventDefault(); acceptGainedKiso(); }
  });
  $('saveObservationsButton').addEventListener('click', () => saveList(kind));
  $('loadObservationsButton').addEventListener('click', () => loadList(kind, $('observationFilePicker')));
}
// The level, the six parameters and the five doping counts, in the order the core numbers them.
const observationFieldIds = () => core.surfaceFields('programPage');
const observationFieldValues = () => observationFieldIds().map((id) => $(id).value);
function showObservation(i) {
  if (i < 0) return;
  const values = core.observationFields(i);
  observationFieldIds().forEach((id, k) => { $(id).value = values[k]; });
}
// The base points an observation gained by defeats: a dialog of the row's own,
// opened from the row's context menu, that the planner's defeat list can fill.
// Its fields, HP AT DF SP AG, stand in the page; they show the row's values.
const gainedFieldIds = () => core.surfaceFields('gainedDialog');
function editGainedKiso() {
  const index = observationList.selected;
  if (index < 0) return;
  const ids = gainedFieldIds();
  core.gainedValues(index).forEach((v, i) => { $(ids[i]).value = v; });
  const box = $('gainedKisoDialog');
  box.dataset.row = String(index);
  box.showModal();
  $(ids[0]).select();
}
function fillGainedFromDefeatList() {
  const filled = core.gainedFromDefeatList();
  const ids = gainedFieldIds();
  filled.values.forEach((v, i) => { $(ids[i]).value = v; });
  // Rows of species the table lacks are not in what was filled in: said so.
  if (filled.message) showError(filled.message);
}
function acceptGainedKiso() {
  const box = $('gainedKisoDialog');
  const index = Number(box.dataset.row);
  // The row may have gone meanwhile (another tab changed the creature).
  if (index >= core.listState(core.ListKind.Observation).count) return box.close();
  const ids = gainedFieldIds();
  const changed = core.observationWithGained(index, ids.map((id) => $(id).value));
  // A value out of range keeps the dialog open, with the field to mend.
  if (changed.fault) return showFieldFault(changed.fault, ids);
  box.close();
}
function deleteObservation() { core.deleteSelectedListRow(core.ListKind.Observation); }
function updateProgramButtons() { $('startProgramCheckButton').disabled = !core.listState(core.ListKind.Observation).computeEnabled; }
async function startProgramCheck() {
  // The open creature's rows are checked under its own species, said so
  // first when another one is selected.
  const check = core.speciesForCheck();
  if (check.message) await showError(check.message);
  if (check.row < 0) return check.message ? undefined : warnNoSpecies();
  // A slip in the gained base points is named first; the check runs anyway.
  const slip = core.gainedSlip();
  if (slip) await showError(slip);
  const bar = $('programProgressBar');
  bar.value = 0;
  const words = core.programCheck(check.row);
  // Explained from the observation the core picks: the one at the highest level.
  programConditions = replaceConditions(programConditions, core.programConditions(check.row));
  programList.setWords(words);
  $('programCountLabel').textContent = core.candidateCountText(words.length);
  bar.value = bar.max;
}
