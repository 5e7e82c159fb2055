// The page: controls, lists and dialogs. Every rule, search and file format
// is the core's (the WebAssembly module); this file only moves texts between
// the controls and the core.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  let core = null;
  let selectedRow = -1;

  // --- the error box: one modal box at a time, resolved when closed ---------
  const errorQueue = [];
  function showError(text) {
    return new Promise((resolve) => {
      errorQueue.push({ text, resolve });
      if (errorQueue.length === 1) openNextError();
    });
  }
  function openNextError() {
    const box = $('errorBox');
    $('errorCaption').textContent = core ? core.errorCaption() : 'KORVALE エラー';
    $('errorText').textContent = errorQueue[0].text;
    box.showModal();
    $('errorOk').focus();
  }
  $('errorBox').addEventListener('close', () => {
    const done = errorQueue.shift();
    if (errorQueue.length) openNextError();
    if (done) done.resolve();
  });

  // --- saving and opening files --------------------------------------------
  function download(bytes, name) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  }
  // The bytes of a picked file, no more than `limit` of them: the core refuses
  // a file larger than it accepts without the rest being read.
  function pickFile(picker, limit) {
    return new Promise((resolve) => {
      picker.value = '';
      picker.onchange = async () => {
        const file = picker.files[0];
        if (!file) return resolve(null);
        resolve({ name: file.name, bytes: new Uint8Array(await file.slice(0, limit).arrayBuffer()) });
      };
      picker.click();
    });
  }

  // --- list boxes ----------------------------------------------------------
  // A list of text rows, one selected; arrows, Home, End and the page keys
  // move the selection, Enter or a double click activates it.
  class ListBox {
    constructor(el, { onSelect, onActivate, onDelete } = {}) {
      this.el = el;
      this.rows = [];
      this.selected = -1;
      this.onSelect = onSelect;
      this.onActivate = onActivate;
      this.onDelete = onDelete;
      el.addEventListener('click', (e) => {
        const opt = e.target.closest('[role=option]');
        if (opt) this.select(Number(opt.dataset.index));
      });
      el.addEventListener('dblclick', (e) => {
        if (e.target.closest('[role=option]') && this.onActivate) this.onActivate(this.selected);
      });
      el.addEventListener('keydown', (e) => this.key(e));
    }
    key(e) {
      const n = this.rows.length;
      const page = Math.max(1, Math.floor(this.el.clientHeight / 18) - 1);
      let to = null;
      if (e.key === 'ArrowDown') to = Math.min(n - 1, this.selected + 1);
      else if (e.key === 'ArrowUp') to = Math.max(0, this.selected - 1);
      else if (e.key === 'Home') to = 0;
      else if (e.key === 'End') to = n - 1;
      else if (e.key === 'PageDown') to = Math.min(n - 1, this.selected + page);
      else if (e.key === 'PageUp') to = Math.max(0, this.selected - page);
      else if (e.key === 'Enter' && this.onActivate && this.selected >= 0) { this.onActivate(this.selected); e.preventDefault(); return; }
      else if (e.key === 'Delete' && this.onDelete) { this.onDelete(); e.preventDefault(); return; }
      else return;
      e.preventDefault();
      if (n > 0 && to !== null && to >= 0) this.select(to);
    }
    setRows(rows) {
      this.rows = rows.slice();
      this.selected = -1;
      this.render();
    }
    render() {
      const frag = document.createDocumentFragment();
      this.rows.forEach((text, i) => {
        const opt = document.createElement('div');
        opt.setAttribute('role', 'option');
        opt.id = this.el.id + '-' + i;
        opt.dataset.index = i;
        opt.setAttribute('aria-selected', i === this.selected ? 'true' : 'false');
        opt.textContent = text;
        frag.appendChild(opt);
      });
      this.el.replaceChildren(frag);
      this.el.removeAttribute('aria-activedescendant');
    }
    select(i, quiet) {
      const old = this.el.children[this.selected];
      if (old) old.setAttribute('aria-selected', 'false');
      this.selected = i;
      const opt = this.el.children[i];
      if (opt) {
        opt.setAttribute('aria-selected', 'true');
        this.el.setAttribute('aria-activedescendant', opt.id);
        opt.scrollIntoView({ block: 'nearest' });
      } else {
        this.el.removeAttribute('aria-activedescendant');
      }
      if (!quiet && this.onSelect) this.onSelect(i);
    }
    add(text) { this.rows.push(text); this.render(); }
    removeSelected() {
      if (this.selected < 0) return;
      this.rows.splice(this.selected, 1);
      this.selected = -1; // as the desktop list: nothing selected after a deletion
      this.render();
    }
  }

  // A result list of up to 65536 words: only the rows in view exist in the
  // document; rows are selected as in the desktop's list (Shift and Ctrl extend).
  const RowHeight = 18;
  class WordList {
    constructor(el, onActivate) {
      this.el = el;
      this.words = new Uint16Array(0);
      this.selected = new Set();
      this.current = -1;
      this.onActivate = onActivate;
      this.spacer = document.createElement('div');
      el.appendChild(this.spacer);
      el.addEventListener('scroll', () => this.paint());
      el.addEventListener('click', (e) => {
        const opt = e.target.closest('[role=option]');
        if (!opt) return;
        const i = Number(opt.dataset.index);
        if (e.shiftKey && this.current >= 0) this.range(this.current, i);
        else if (e.ctrlKey || e.metaKey) { this.selected.has(i) ? this.selected.delete(i) : this.selected.add(i); this.current = i; }
        else { this.selected = new Set([i]); this.current = i; }
        this.paint();
      });
      el.addEventListener('dblclick', (e) => {
        if (e.target.closest('[role=option]') && this.current >= 0) this.onActivate(this.words[this.current]);
      });
      el.addEventListener('keydown', (e) => {
        const n = this.words.length;
        // Ctrl+C copies the rows, Ctrl+I explains the candidates, as in the desktop's list.
        if ((e.ctrlKey || e.metaKey) && (e.key === 'c' || e.key === 'i') && this.onShortcut) { this.onShortcut(e.key); e.preventDefault(); return; }
        if (!n) return;
        const page = Math.max(1, Math.floor(el.clientHeight / RowHeight) - 1);
        let to = null;
        if (e.key === 'ArrowDown') to = Math.min(n - 1, this.current + 1);
        else if (e.key === 'ArrowUp') to = Math.max(0, this.current - 1);
        else if (e.key === 'Home') to = 0;
        else if (e.key === 'End') to = n - 1;
        else if (e.key === 'PageDown') to = Math.min(n - 1, this.current + page);
        else if (e.key === 'PageUp') to = Math.max(0, this.current - page);
        else if (e.key === 'Enter' && this.current >= 0) { this.onActivate(this.words[this.current]); e.preventDefault(); return; }
        else if ((e.ctrlKey || e.metaKey) && e.key === 'a') { this.range(0, n - 1); e.preventDefault(); this.paint(); return; }
        else return;
        e.preventDefault();
        if (e.shiftKey && this.current >= 0) { const from = this.anchor ?? this.current; this.range(from, to); this.anchor = from; }
        else { this.selected = new Set([to]); this.anchor = undefined; }
        this.current = to;
        this.scrollTo(to);
        this.paint();
      });
    }
    range(a, b) {
      this.selected = new Set();
      for (let i = Math.min(a, b); i <= Math.max(a, b); ++i) this.selected.add(i);
      this.current = b;
    }
    scrollTo(i) {
      const top = i * RowHeight;
      if (top < this.el.scrollTop) this.el.scrollTop = top;
      else if (top + RowHeight > this.el.scrollTop + this.el.clientHeight) this.el.scrollTop = top + RowHeight - this.el.clientHeight;
    }
    setWords(words) {
      this.words = words;
      this.selected = new Set();
      this.current = -1;
      this.el.scrollTop = 0;
      this.spacer.style.height = words.length * RowHeight + 'px';
      this.paint();
    }
    paint() {
      const n = this.words.length;
      const first = Math.max(0, Math.floor(this.el.scrollTop / RowHeight) - 2);
      const last = Math.min(n, first + Math.ceil((this.el.clientHeight || 200) / RowHeight) + 4);
      const frag = document.createDocumentFragment();
      frag.appendChild(this.spacer);
      for (let i = first; i < last; ++i) {
        const opt = document.createElement('div');
        opt.setAttribute('role', 'option');
        opt.id = this.el.id + '-' + i;
        opt.dataset.index = i;
        opt.style.top = i * RowHeight + 'px';
        opt.setAttribute('aria-setsize', n);
        opt.setAttribute('aria-posinset', i + 1);
        opt.setAttribute('aria-selected', this.selected.has(i) ? 'true' : 'false');
        opt.textContent = core.wordText(this.words[i]);
        if (this.rowTip) opt.title = this.rowTip(this.words[i]);
        frag.appendChild(opt);
      }
      this.el.replaceChildren(frag);
      if (this.current >= first && this.current < last) this.el.setAttribute('aria-activedescendant', this.el.id + '-' + this.current);
      else this.el.removeAttribute('aria-activedescendant');
    }
    wordsToCopy() {
      if (!this.selected.size) return this.words;
      return Uint16Array.from([...this.selected].sort((a, b) => a - b).map((i) => this.words[i]));
    }
    currentWord() { return this.current >= 0 ? this.words[this.current] : null; }
  }

  // --- field checks ----------------------------------------------------------
  // A failed check warns with the desktop's message, then puts the focus back
  // and selects the text; a pass in a recalculating group recalculates.
  const Leave = 1, Enter = 2, Change = 4;
  let reportingFailure = false;
  async function checkField(input, group) {
    const message = core.fieldCheck(input.value, group);
    if (!message) {
      if (core.fieldGroup(group).recalc) recalculate();
      return true;
    }
    reportingFailure = true;
    await showError(message);
    input.focus();
    input.select();
    reportingFailure = false;
    return false;
  }
  function attachCheck(input, group, triggers) {
    input.dataset.group = group;
    let pending = false;
    const schedule = () => {
      if (pending) return;
      pending = true;
      setTimeout(() => { pending = false; checkField(input, group); }, 0);
    };
    if (triggers & Leave)
      input.addEventListener('blur', () => { if (!reportingFailure && !errorQueue.length) schedule(); });
    if (triggers & Enter)
      input.addEventListener('keydown', (e) => { if (e.key === 'Enter') schedule(); });
    if (triggers & Change)
      input.addEventListener('input', () => {
        if (reportingFailure) return;
        if (!core.fieldCheck(input.value, group)) checkField(input, group);
        else schedule();
      });
  }
  // Up-down buttons step the field inside their range; so do the arrow keys in the field.
  function setUpDown(span) {
    const input = $(span.dataset.for);
    const min = Number(span.dataset.min), max = Number(span.dataset.max);
    const step = (d) => {
      const group = input.dataset.group;
      const now = core.fieldNumber(input.value, group ? core.fieldGroup(group).bufferSize : 4);
      const next = Math.min(max, Math.max(min, now + d));
      input.value = String(next);
      input.dispatchEvent(new Event('input'));
    };
    for (const [text, d] of [['▲', 1], ['▼', -1]]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.tabIndex = -1;
      b.textContent = text;
      b.setAttribute('aria-label', span.getAttribute('aria-label') + (d > 0 ? ' 上' : ' 下'));
      b.addEventListener('click', () => step(d));
      span.appendChild(b);
    }
    input.addEventListener('keydown', (e) => {
      if (e.key === 'ArrowUp') { step(1); e.preventDefault(); }
      if (e.key === 'ArrowDown') { step(-1); e.preventDefault(); }
    });
  }

  // --- species list and graph ------------------------------------------------
  const GraphRows = [['ＨＰ', 'hp'], ['こうげき', 'attack'], ['ぼうぎょ', 'defense'], ['とくこう', 'specialAttack'],
                     ['とくぼう', 'specialDefense'], ['すばやさ', 'speed'], ['合計', 'total']];
  let speciesList;
  function buildGraph() {
    const rows = $('graphRows');
    for (const [caption, name] of GraphRows) {
      const c = document.createElement('span');
      c.textContent = caption;
      const v = document.createElement('output');
      v.className = 'graph-value';
      v.id = name + 'BarValue';
      v.setAttribute('aria-label', caption + ' 成長率');
      const bar = document.createElement('div');
      bar.className = 'graph-bar';
      bar.id = name + 'Bar';
      bar.setAttribute('role', 'img');
      bar.setAttribute('aria-label', caption + ' 成長率グラフ');
      bar.appendChild(document.createElement('span'));
      rows.append(c, v, bar);
    }
  }
  function paintGraph() {
    const graph = selectedRow >= 0 ? core.speciesGraph(selectedRow) : [];
    GraphRows.forEach(([, name], i) => {
      const g = graph[i];
      $(name + 'BarValue').textContent = g ? String(g.value) : '';
      // The bar box paints 255 pixels; a longer bar is cut at its edge.
      $(name + 'Bar').firstChild.style.width = g ? Math.min(g.length, 255) / 255 * 100 + '%' : '0';
    });
    $('graphCaption').textContent = selectedRow >= 0 ? 'No.' + speciesList.rows[selectedRow] + 'の成長率' : 'ケルナドの成長率';
  }
  // The sort buttons and the species list may stand in the page already, as
  // the build wrote them from the core; otherwise they are made here.
  function buildSortButtons() {
    const box = $('sortButtons');
    if (!box.querySelector('input')) {
      core.sortNames().forEach((name, i) => {
        const label = document.createElement('label');
        const radio = document.createElement('input');
        radio.type = 'radio';
        radio.name = 'sortOrder';
        radio.value = i;
        radio.checked = i === 0;
        label.append(radio, ' ' + name);
        box.appendChild(label);
      });
    }
    box.querySelectorAll('input').forEach((radio) => radio.addEventListener('change', () => resort(Number(radio.value))));
  }
  function resort(order) {
    core.sortSpecies(order);
    showSpeciesTable(true);
  }
  // A new order moves the records: the conditions of the last checks follow
  // their species to its new row. A new species file ends them.
  function showSpeciesTable(resorted) {
    selectedRow = -1;
    const names = core.speciesNames();
    const follow = (c) => (resorted && c && names.indexOf(c.species) >= 0 ? { ...c, row: names.indexOf(c.species) } : null);
    checkConditions = follow(checkConditions);
    programConditions = follow(programConditions);
    speciesList.setRows(names);
    paintGraph();
    recalculate();
  }
  function selectSpecies(row) {
    selectedRow = row;
    paintGraph();
    recalculate();
    updateDefeatCounts();
  }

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

  // --- parameter check -------------------------------------------------------
  const ParamRows = [['ＨＰ　　：', 'Hp', 'ＨＰ'], ['こうげき：', 'Attack', 'こうげき'], ['ぼうぎょ：', 'Defense', 'ぼうぎょ'],
                     ['とくこう：', 'SpecialAttack', 'とくこう'], ['とくぼう：', 'SpecialDefense', 'とくぼう'], ['すばやさ', 'Speed', 'すばやさ']];
  let checkList, programList, checkConditions = null, programConditions = null;
  function numberInput(id, value, maxLength, label, title) {
    const input = document.createElement('input');
    input.id = id;
    input.className = 'num';
    input.defaultValue = value;
    if (maxLength) input.maxLength = maxLength;
    input.setAttribute('aria-label', label);
    input.title = title;
    input.inputMode = 'numeric';
    return input;
  }
  function buildCheckPage() {
    const body = $('checkParams');
    for (const [head, name, stat] of ParamRows) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.textContent = head;
      tr.appendChild(th);
      const input = numberInput('check' + name + 'Edit', '999', 3, stat + ' パラメータ', '捕まえたケルナドのパラメータ');
      tr.insertCell().appendChild(input);
      attachCheck(input, 'ObservedParam', Leave);
    }
    attachCheck($('checkLevelEdit'), 'ObservedLevel', Leave);
    checkList = new WordList($('checkResultList'), applyKotaiWord);
    checkList.rowTip = rowTip(() => checkConditions);
    $('startCheckButton').addEventListener('click', startParameterCheck);
  }
  // A result row's tool tip: the word taken apart, as the desktop's list shows it.
  function rowTip(conditions) {
    return (word) => {
      const c = conditions();
      if (!c) return '';
      const d = core.decodeRow(word, c.row, c.level, c.doping);
      let text = core.wordText(word) + ' の個体値: ' + d.kotai.map((k) => k.name + ' ' + k.value).join('、') +
        '\n' + d.species + ' Lv ' + c.level + ' のパラメータ: ' + d.parameters.map((p) => p.name + ' ' + p.value).join('、');
      if (c.doping.some((n) => n > 0)) text += '\n（ドーピング回数は最後の観察と同じ）';
      return text;
    };
  }
  function warnNoSpecies() { return showError('リストよりケルナドを選択してください'); }
  function startParameterCheck() {
    if (selectedRow < 0) return warnNoSpecies();
    const level = $('checkLevelEdit').value;
    const params = ParamRows.map(([, name]) => $('check' + name + 'Edit').value);
    const shiny = $('shinyCheckBox').checked;
    const bar = $('checkProgressBar');
    bar.value = 0;
    const words = core.parameterCheck(selectedRow, level, params, shiny);
    checkConditions = { row: selectedRow, species: speciesList.rows[selectedRow], level: core.fieldNumber(level, 4), doping: [0, 0, 0, 0, 0] };
    checkList.setWords(words);
    bar.value = bar.max;
  }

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
      attachCheck(input, 'ObservedParam', Leave);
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
        attachCheck(dInput, 'Doping', Leave);
        const dud = document.createElement('span');
        dud.className = 'updown';
        dud.id = d[0] + 'DopingUpDown';
        dud.setAttribute('role', 'group');
        dud.setAttribute('aria-label', d[1] + ' ドーピング回数 増減');
        Object.assign(dud.dataset, { for: dInput.id, min: '0', max: '10' });
        dcell.appendChild(dud);
      }
    });
    attachCheck($('observationLevelEdit'), 'ObservedLevel', Leave);
    observationList = new ListBox($('observationList'), { onSelect: showObservation, onDelete: deleteObservation });
    programList = new WordList($('programResultList'), applyKotaiWord);
    programList.rowTip = rowTip(() => programConditions);
    $('addObservationButton').addEventListener('click', () => {
      observationList.add(core.observationRow(observationFieldValues()));
      updateProgramButtons();
    });
    $('deleteObservationButton').addEventListener('click', deleteObservation);
    $('clearObservationsButton').addEventListener('click', () => { observationList.setRows([]); updateProgramButtons(); });
    $('startProgramCheckButton').addEventListener('click', startProgramCheck);
    $('saveObservationsButton').addEventListener('click', () => download(core.listFileBytes(observationList.rows), 'PROGRAM.TXT'));
    $('loadObservationsButton').addEventListener('click', async () => {
      const file = await pickFile($('observationFilePicker'), core.fileReadLimits().list);
      if (!file) return;
      const result = core.readObservationFile(file.bytes, file.name);
      if (!result.ok) return showError(result.message);
      observationList.setRows(result.rows);
      updateProgramButtons();
    });
  }
  const observationFieldValues = () => ['observationLevelEdit', ...ProgramParamIds, ...DopingIds].map((id) => $(id).value);
  function showObservation(i) {
    if (i < 0) return;
    const values = core.observationFields(observationList.rows[i]);
    ['observationLevelEdit', ...ProgramParamIds, ...DopingIds].forEach((id, k) => { $(id).value = String(values[k]); });
  }
  function deleteObservation() { observationList.removeSelected(); updateProgramButtons(); }
  function updateProgramButtons() { $('startProgramCheckButton').disabled = observationList.rows.length === 0; }
  function startProgramCheck() {
    if (selectedRow < 0) return warnNoSpecies();
    const rows = observationList.rows;
    const bar = $('programProgressBar');
    bar.value = 0;
    const words = core.programCheck(selectedRow, rows);
    const last = core.observationFields(rows[rows.length - 1]);
    programConditions = { row: selectedRow, species: speciesList.rows[selectedRow], level: last[0], doping: last.slice(7, 12) };
    programList.setWords(words);
    bar.value = bar.max;
  }

  // --- candidates explained ---------------------------------------------------
  function showCandidates(list, conditions, checkName) {
    const box = $('candidatesWindow');
    const fill = (id, items) => $(id).replaceChildren(...items.map((t) => { const li = document.createElement('li'); li.textContent = t; return li; }));
    if (!conditions) {
      $('candidatesSource').textContent = checkName + 'の結果';
      $('candidatesCount').textContent = 'まだチェックしていません';
      fill('candidatesRemaining', []); fill('candidatesSplit', []);
      $('candidatesAssumption').textContent = '';
      $('candidatesRow').textContent = '';
    } else {
      const c = core.candidates(list.words, conditions.row, conditions.level, conditions.doping);
      $('candidatesSource').textContent = checkName + 'の結果: ' + c.species + '、Lv ' + conditions.level;
      if (!c.count) {
        $('candidatesCount').textContent = '候補はありません（観察に合う個体値がありません）';
        fill('candidatesRemaining', []); fill('candidatesSplit', []);
        $('candidatesAssumption').textContent = '';
      } else {
        $('candidatesCount').textContent = c.countText;
        fill('candidatesRemaining', c.remaining.map((t, i) => t + '（' + c.perValue[i] + '）'));
        fill('candidatesSplit', c.split);
        $('candidatesAssumption').textContent = c.assumption;
      }
      const word = list.currentWord();
      if (word === null) $('candidatesRow').textContent = '';
      else {
        const d = core.decodeRow(word, conditions.row, conditions.level, conditions.doping);
        $('candidatesRow').textContent = core.wordText(word) + ' の個体値: ' + d.kotai.map((k) => k.name + ' ' + k.value).join('、') +
          '\n' + d.species + ' Lv ' + conditions.level + ' のパラメータ: ' + d.parameters.map((p) => p.name + ' ' + p.value).join('、');
      }
    }
    box.showModal();
  }
  async function copyRows(list, conditions) {
    const words = list.wordsToCopy();
    if (!conditions || !words.length) return;
    const text = core.clipboardText(words, conditions.row, conditions.level, conditions.doping);
    lastCopied = text;
    try { await navigator.clipboard.writeText(text); } catch (e) { /* no clipboard permission: the text stays in lastCopied */ }
  }
  let lastCopied = '';

  // --- base-point planner ----------------------------------------------------
  const KisoRows = [['hp', 'ＨＰ　　：', 'ＨＰ'], ['attack', 'こうげき：', 'こうげき'], ['defense', 'ぼうぎょ：', 'ぼうぎょ'], ['special', 'とくしゅ：', 'とくしゅ'], ['speed', 'すばやさ：', 'すばやさ']];
  let defeatList;
  function buildKisoPage() {
    const body = $('kisoRows');
    for (const [name, head, stat] of KisoRows) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.textContent = head;
      tr.appendChild(th);
      const counts = tr.insertCell();
      const plain = document.createElement('output');
      plain.id = name + 'DefeatCountLabel';
      plain.className = 'count';
      plain.textContent = '9999';
      plain.setAttribute('aria-label', stat + ' 回数');
      plain.title = '選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数';
      const doped = document.createElement('output');
      doped.id = name + 'DopedDefeatCountLabel';
      doped.textContent = '9999';
      doped.setAttribute('aria-label', stat + ' フルドーピング後の回数');
      doped.title = 'フルドーピング済みで選択したケルナドを倒しつづけて基礎LVを63にするのに必要な回数';
      counts.append(plain, ' (', doped, ')');
      const total = document.createElement('output');
      total.id = name + 'KisoTotalLabel';
      total.textContent = '0';
      total.setAttribute('aria-label', stat + ' 合計');
      total.title = 'リストに登録されたケルナドを倒した時に入手できる基礎ポイントの合計';
      tr.insertCell().appendChild(total);
    }
    defeatList = new ListBox($('defeatList'), { onDelete: deleteDefeat });
    $('addDefeatButton').addEventListener('click', () => {
      if (selectedRow < 0) return;
      defeatList.add(speciesList.rows[selectedRow]);
      updateKisoButtons();
    });
    $('deleteDefeatButton').addEventListener('click', deleteDefeat);
    $('clearDefeatsButton').addEventListener('click', () => { defeatList.setRows([]); updateKisoButtons(); });
    $('sumDefeatsButton').addEventListener('click', () => {
      core.kisoTotals(defeatList.rows).forEach((t, i) => { $(KisoRows[i][0] + 'KisoTotalLabel').textContent = t; });
    });
    $('saveDefeatsButton').addEventListener('click', () => download(core.listFileBytes(defeatList.rows), 'KISOLIST.TXT'));
    $('loadDefeatsButton').addEventListener('click', async () => {
      const file = await pickFile($('defeatFilePicker'), core.fileReadLimits().list);
      if (!file) return;
      const result = core.readDefeatListFile(file.bytes, file.name);
      if (!result.ok) return showError(result.message);
      defeatList.setRows(result.rows);
      updateKisoButtons();
    });
  }
  function deleteDefeat() { defeatList.removeSelected(); updateKisoButtons(); }
  function updateKisoButtons() { $('sumDefeatsButton').disabled = defeatList.rows.length === 0; }
  function updateDefeatCounts() {
    if (selectedRow < 0) return;
    core.defeatCounts(selectedRow).forEach((c, i) => {
      // A base stat of 0 is never enough, however many defeats: a dash.
      $(KisoRows[i][0] + 'DefeatCountLabel').textContent = c.plain === null ? '－' : String(c.plain);
      $(KisoRows[i][0] + 'DopedDefeatCountLabel').textContent = c.doped === null ? '－' : String(c.doped);
    });
  }

  // --- help ------------------------------------------------------------------
  let helpTopics = null, helpKeywords;
  function helpFile() {
    if (!helpTopics) {
      helpTopics = new Map(core.helpTopics().map((t) => [t.context, t]));
      helpKeywords = core.helpKeywords().map((k) => [k.keyword, k.contexts]);
      helpKeywordList.setRows(helpKeywords.map(([k]) => k));
    }
  }
  let helpKeywordList;
  function showHelp(context) {
    helpFile();
    const topic = helpTopics.get(context) || helpTopics.get(1);
    const article = $('helpTopic');
    const h = document.createElement('h3');
    h.textContent = topic.title;
    const parts = [h];
    let para = null;
    for (const spans of topic.lines) {
      if (!spans.length || (spans.length === 1 && !spans[0].text && !spans[0].link)) { para = null; continue; }
      const first = spans[0].text || '';
      if (first.startsWith('■')) {
        const sub = document.createElement('h4');
        sub.textContent = spans.map((s) => s.text).join('');
        parts.push(sub);
        para = null;
        continue;
      }
      if (!para) { para = document.createElement('p'); parts.push(para); } else para.appendChild(document.createElement('br'));
      for (const s of spans) {
        if (s.link) {
          const a = document.createElement('a');
          a.href = '#';
          a.textContent = s.text;
          a.addEventListener('click', (e) => { e.preventDefault(); showHelp(s.link); });
          para.appendChild(a);
        } else para.appendChild(document.createTextNode(s.text));
      }
    }
    article.replaceChildren(...parts);
    $('helpTitle').textContent = 'KORVALE ヘルプ - ' + topic.title;
    const box = $('helpWindow');
    if (!box.open) box.showModal();
    article.focus();
  }
  function buildHelp() {
    // A keyword lists its topics below it; one topic is shown at once.
    let keywordTopics = [];
    const helpTopicList = new ListBox($('helpTopicList'), {
      onActivate: (i) => { if (i >= 0) showHelp(keywordTopics[i]); },
    });
    const chooseKeyword = (i) => {
      if (i < 0) return;
      keywordTopics = helpKeywords[i][1];
      helpTopicList.setRows(keywordTopics.map((c) => helpTopics.get(c).title));
      if (keywordTopics.length === 1) showHelp(keywordTopics[0]);
      else { helpTopicList.select(0, true); $('helpTopicList').focus(); }
    };
    helpKeywordList = new ListBox($('helpKeywordList'), { onActivate: chooseKeyword });
    $('helpContents').addEventListener('click', () => showHelp(1));
    $('helpKeyword').addEventListener('input', () => {
      const text = $('helpKeyword').value;
      const i = helpKeywords.findIndex(([k]) => k.startsWith(text));
      if (i >= 0) helpKeywordList.select(i, true);
    });
    $('helpKeyword').addEventListener('keydown', (e) => {
      if (e.key === 'Enter') chooseKeyword(helpKeywordList.selected);
    });
    $('helpContentsMenu').addEventListener('click', () => showHelp(1));
    $('helpKeywordMenu').addEventListener('click', () => { showHelp(1); $('helpKeyword').focus(); });
    $('candidatesHelp').addEventListener('click', () => { $('candidatesWindow').close(); showHelp(32); });
    // F1 shows the topic of the page or control in use.
    document.addEventListener('keydown', (e) => {
      if (e.key !== 'F1') return;
      e.preventDefault();
      const active = document.activeElement;
      let context = 1;
      if (active && (active.id === 'speciesList')) context = 3;
      else if (active && active.closest('#sortGroup')) context = 5;
      else {
        const page = document.querySelector('.page:not([hidden])');
        context = { 'page-calc': 6, 'page-check': 7, 'page-program': 4, 'page-kiso': 26 }[page.id];
      }
      showHelp(context);
    });
  }

  // --- tabs and menus --------------------------------------------------------
  function buildTabs() {
    const tabs = [...document.querySelectorAll('[role=tab]')];
    const show = (tab) => {
      for (const t of tabs) {
        const on = t === tab;
        t.setAttribute('aria-selected', on ? 'true' : 'false');
        t.tabIndex = on ? 0 : -1;
        $(t.getAttribute('aria-controls')).hidden = !on;
      }
      tab.focus();
    };
    tabs.forEach((t, i) => {
      t.addEventListener('click', () => show(t));
      t.addEventListener('keydown', (e) => {
        if (e.key === 'ArrowRight') show(tabs[(i + 1) % tabs.length]);
        else if (e.key === 'ArrowLeft') show(tabs[(i + tabs.length - 1) % tabs.length]);
      });
    });
  }
  function buildMenus() {
    const menus = [...document.querySelectorAll('details.menu')];
    const closeAll = () => menus.forEach((m) => { m.open = false; });
    for (const m of menus) {
      m.addEventListener('toggle', () => {
        if (m.open) { menus.forEach((o) => { if (o !== m) o.open = false; }); m.querySelector('.menu-items button').focus(); }
      });
      m.addEventListener('keydown', (e) => {
        const items = [...m.querySelectorAll('.menu-items button')];
        const i = items.indexOf(document.activeElement);
        if (e.key === 'Escape') { m.open = false; m.querySelector('summary').focus(); }
        else if (e.key === 'ArrowDown' && m.open) { items[(i + 1) % items.length].focus(); e.preventDefault(); }
        else if (e.key === 'ArrowUp' && m.open) { items[(i + items.length - 1) % items.length].focus(); e.preventDefault(); }
      });
      m.querySelector('.menu-items').addEventListener('click', (e) => { if (e.target.closest('button')) closeAll(); });
    }
    document.addEventListener('click', (e) => { if (!e.target.closest('details.menu')) closeAll(); });
    $('exportMenu').addEventListener('click', exportStatTable);
    $('openSpeciesMenu').addEventListener('click', async () => {
      const file = await pickFile($('speciesFilePicker'), core.fileReadLimits().species);
      if (!file) return;
      const result = core.loadSpeciesBytes(file.bytes);
      if (!result.ok) return showError(result.message);
      document.querySelector('input[name=sortOrder][value="0"]').checked = true;
      showSpeciesTable();
    });
    document.querySelectorAll('[data-preset]').forEach((b) => b.addEventListener('click', () => applyPreset(Number(b.dataset.preset))));
  }

  // --- start -----------------------------------------------------------------
  // The first frame shows what the page holds before the core is there.
  const nextFrame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const prerendered = $('speciesList').children.length > 0;
  if (prerendered) nextFrame().then(() => { window.korvaleListPainted = performance.now(); });

  // The core's script waits in the page as text until the first frame is
  // painted; a hosted page loads it as a file instead.
  function loadCore() {
    const text = $('korvale-core');
    if (typeof createKorvaleCore === 'undefined' && text) (0, eval)(text.textContent);
  }

  async function start() {
    await nextFrame();
    loadCore();
    core = await createKorvaleCore();
    if (!core.cp932Available()) {
      await showError('このシステムではシフトJIS(コードページ932)の文字を変換できないため、KORVALEを起動できません');
      return;
    }
    buildSortButtons();
    // Numbers only: a phone shows its number pad.
    document.querySelectorAll('input.num').forEach((i) => { i.inputMode = 'numeric'; });
    buildGraph();
    speciesList = new ListBox($('speciesList'), { onSelect: selectSpecies });
    const loaded = core.loadBuiltinSpecies();
    if (!loaded.ok) await showError(loaded.message);
    presets = core.presets();
    attachCheck($('levelEdit'), 'Level', Leave | Enter | Change);
    for (const id of CalcFields.slice(1, 5)) attachCheck($(id), 'Kotai', Leave | Enter);
    for (const id of CalcFields.slice(5)) attachCheck($(id), 'Kiso', Leave | Enter);
    $('exportButton').addEventListener('click', exportStatTable);
    buildCheckPage();
    buildProgramPage();
    buildKisoPage();
    buildTabs();
    buildMenus();
    buildHelp();
    document.querySelectorAll('.updown').forEach(setUpDown);
    $('checkCandidatesButton').addEventListener('click', () => showCandidates(checkList, checkConditions, 'パラメータチェック'));
    $('programCandidatesButton').addEventListener('click', () => showCandidates(programList, programConditions, 'プログラムチェック'));
    $('checkCopyButton').addEventListener('click', () => copyRows(checkList, checkConditions));
    checkList.onShortcut = (key) => (key === 'c' ? copyRows(checkList, checkConditions) : showCandidates(checkList, checkConditions, 'パラメータチェック'));
    programList.onShortcut = (key) => (key === 'c' ? copyRows(programList, programConditions) : showCandidates(programList, programConditions, 'プログラムチェック'));
    $('programCopyButton').addEventListener('click', () => copyRows(programList, programConditions));
    showSpeciesTable();
    // For the tests and the benchmark: the core and what the page last copied.
    window.korvale = { core, lastCopied: () => lastCopied, selectedRow: () => selectedRow };
    document.body.dataset.ready = '1';
    // When the species list first reached the screen, and when the page took input.
    if (!prerendered) nextFrame().then(() => { window.korvaleListPainted = performance.now(); });
    nextFrame().then(() => { window.korvaleReady = performance.now(); });
  }
  start();
})();
