// プログラムチェック: the observation list and its file.
'use strict';

// --- program check ---------------------------------------------------------
const DopingRows = [['hp', 'ＨＰ', 0], ['attack', 'こうげき', 1], ['defense', 'ぼうぎょ', 2], ['special', 'とくしゅ', 3], ['speed', 'すばやさ', 5]];
const ProgramParamIds = ParamRows.map(([, name]) => 'observation' + name + 'Edit');
const DopingIds = DopingRows.map(([n]) => n + 'DopingEdit');
let observationList;
function buildProgramPage() {
  const body = $('programFields');
  ParamRows.forEach(([head, name, stat], i) => {
    const tr = body.insertRow();
    const th = document.createElement('th');
    th.textContent = head === 'すばやさ' ? 'すばやさ：' : head;
    tr.appendChild(th);
    const cell = tr.insertCell();
    const input = numberInput('observation' + name + 'Edit', '999', 3, stat + ' 観察パラメータ', '捕まえたケルナドのパラメータ');
    cell.appendChild(input);
    attachCheck(input, 'Observation', 1 + i, Leave);
    const ud = document.createElement('span');
    ud.className = 'updown';
    ud.id = 'observation' + name + 'UpDown';
    ud.setAttribute('role', 'group');
    ud.setAttribute('aria-label', stat + ' 観察パラメータ 増減');
    Object.assign(ud.dataset, { for: input.id, min: '1', max: '999' });
    cell.appendChild(ud);
    const dcell = tr.insertCell();
    const d = DopingRows.find((r) => r[2] === i);
    if (d) {
      const dInput = numberInput(d[0] + 'DopingEdit', '0', 2, d[1] + ' ドーピング回数', '捕まえたケルナドのドーピング回数');
      dcell.appendChild(dInput);
      attachCheck(dInput, 'Observation', 7 + DopingRows.indexOf(d), Leave);
      const dud = document.createElement('span');
      dud.className = 'updown';
      dud.id = d[0] + 'DopingUpDown';
      dud.setAttribute('role', 'group');
      dud.setAttribute('aria-label', d[1] + ' ドーピング回数 増減');
      Object.assign(dud.dataset, { for: dInput.id, min: '0', max: '10' });
      dcell.appendChild(dud);
    }
  });
  attachCheck($('observationLevelEdit'), 'Observation', 0, Leave);
  // The open creature's observations, held by the core; the narrow list cuts
  // its rows, and each row's tool tip shows it whole.
  const kind = core.ListKind.Observation;
  observationList = new ListBox($('observationList'), { onSelect: showObservation, onDelete: deleteObservation, model: coreList(kind) });
  followList(kind, observationList, updateProgramButtons);
  programList = new WordList($('programResultList'), applyKotaiWord);
  programList.rowTip = rowTip(() => programConditions);
  programList.tipLine = $('programRowTip');
  $('addObservationButton').addEventListener('click', () => {
    // A row the list's file could not hold is not added: the field says why.
    const added = core.observationRow(observationFieldValues());
    if (added.fault) return showFieldFault(added.fault, ObservationFieldIds);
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
const ObservationFieldIds = ['observationLevelEdit', ...ProgramParamIds, ...DopingIds];
const observationFieldValues = () => ObservationFieldIds.map((id) => $(id).value);
function showObservation(i) {
  if (i < 0) return;
  const values = core.observationFields(i);
  ObservationFieldIds.forEach((id, k) => { $(id).value = values[k]; });
}
// The base points an observation gained by defeats: a dialog of the row's own,
// opened from the row's context menu, that the planner's defeat list can fill.
const GainedFieldIds = ['gainedHPEdit', 'gainedATEdit', 'gainedDFEdit', 'gainedSPEdit', 'gainedAGEdit'];
function editGainedKiso() {
  const index = observationList.selected;
  if (index < 0) return;
  const d = core.gainedDialog(index);
  const box = $('gainedKisoDialog');
  $('gainedKisoCaption').textContent = d.title;
  $('gainedKisoHint').textContent = d.hint;
  $('gainedFromDefeatListButton').textContent = d.fillText;
  $('gainedKisoFields').replaceChildren(...d.labels.map((label, i) => {
    const tr = document.createElement('tr');
    const th = document.createElement('th');
    th.textContent = label;
    const td = document.createElement('td');
    td.appendChild(numberInput(GainedFieldIds[i], d.values[i], d.maxLength, d.names[i], d.names[i]));
    tr.append(th, td);
    return tr;
  }));
  box.dataset.row = String(index);
  box.showModal();
  $(GainedFieldIds[0]).select();
}
function fillGainedFromDefeatList() {
  const filled = core.gainedFromDefeatList();
  filled.values.forEach((v, i) => { $(GainedFieldIds[i]).value = v; });
  // Rows of species the table lacks are not in what was filled in: said so.
  if (filled.message) showError(filled.message);
}
function acceptGainedKiso() {
  const box = $('gainedKisoDialog');
  const index = Number(box.dataset.row);
  // The row may have gone meanwhile (another tab changed the creature).
  if (index >= core.listState(core.ListKind.Observation).count) return box.close();
  const changed = core.observationWithGained(index, GainedFieldIds.map((id) => $(id).value));
  // A value out of range keeps the dialog open, with the field to mend.
  if (changed.fault) return showFieldFault(changed.fault, GainedFieldIds);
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
  bar.value = bar.max;
}
