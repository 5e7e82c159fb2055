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
  observationList = new ListBox($('observationList'), { onSelect: showObservation, onDelete: deleteObservation });
  // The narrow list cuts its rows: each row's tool tip shows it whole.
  observationList.rowTitle = (row) => core.observationToolTip(row);
  programList = new WordList($('programResultList'), applyKotaiWord);
  programList.rowTip = rowTip(() => programConditions);
  programList.tipLine = $('programRowTip');
  $('addObservationButton').addEventListener('click', () => {
    // A row the list's file could not hold is not added: the field says why.
    const added = core.observationRow(observationFieldValues());
    if (added.fault) return showFieldFault(added.fault, ObservationFieldIds);
    observationList.add(added.row);
    updateProgramButtons();
  });
  $('deleteObservationButton').addEventListener('click', deleteObservation);
  $('clearObservationsButton').addEventListener('click', () => { observationList.setRows([]); updateProgramButtons(); });
  $('startProgramCheckButton').addEventListener('click', startProgramCheck);
  $('gainedFromDefeatListButton').addEventListener('click', fillGainedFromDefeatList);
  $('gainedKisoOk').addEventListener('click', acceptGainedKiso);
  $('gainedKisoCancel').addEventListener('click', () => $('gainedKisoDialog').close());
  $('gainedKisoDialog').addEventListener('keydown', (e) => {
    if (e.key === 'Enter' && e.target.tagName === 'INPUT') { e.preventDefault(); acceptGainedKiso(); }
  });
  $('saveObservationsButton').addEventListener('click', () => saveList(core.ListKind.Observation, observationList));
  $('loadObservationsButton').addEventListener('click', () =>
    loadList(core.ListKind.Observation, observationList, $('observationFilePicker'), updateProgramButtons));
}
const ObservationFieldIds = ['observationLevelEdit', ...ProgramParamIds, ...DopingIds];
const observationFieldValues = () => ObservationFieldIds.map((id) => $(id).value);
function showObservation(i) {
  if (i < 0) return;
  const values = core.observationFields(observationList.rows[i]);
  ObservationFieldIds.forEach((id, k) => { $(id).value = values[k]; });
}
// The base points an observation gained by defeats: a dialog of the row's own,
// opened from the row's context menu, that the planner's defeat list can fill.
const GainedFieldIds = ['gainedHPEdit', 'gainedATEdit', 'gainedDFEdit', 'gainedSPEdit', 'gainedAGEdit'];
function editGainedKiso() {
  const index = observationList.selected;
  if (index < 0) return;
  const d = core.gainedDialog(observationList.rows[index]);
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
  core.gainedFromDefeatList(defeatList.rows).forEach((v, i) => { $(GainedFieldIds[i]).value = v; });
}
function acceptGainedKiso() {
  const box = $('gainedKisoDialog');
  const index = Number(box.dataset.row);
  const changed = core.observationWithGained(observationList.rows[index], GainedFieldIds.map((id) => $(id).value));
  // A value out of range keeps the dialog open, with the field to mend.
  if (changed.fault) return showFieldFault(changed.fault, GainedFieldIds);
  observationList.rows[index] = changed.row;
  observationList.changed = true;
  observationList.render();
  observationList.select(index, true);
  box.close();
}
function deleteObservation() { observationList.removeSelected(); updateProgramButtons(); }
function updateProgramButtons() { $('startProgramCheckButton').disabled = observationList.rows.length === 0; }
async function startProgramCheck() {
  if (selectedRow < 0) return warnNoSpecies();
  const rows = observationList.rows;
  // A slip in the gained base points is named first; the check runs anyway.
  const slip = core.gainedSlip(rows);
  if (slip) await showError(slip);
  const bar = $('programProgressBar');
  bar.value = 0;
  const words = core.programCheck(rows);
  // Explained from the observation the core picks: the one at the highest level.
  programConditions = replaceConditions(programConditions, core.programConditions(rows));
  programList.setWords(words);
  bar.value = bar.max;
}
