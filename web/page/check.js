// パラメータチェック, and what both checks' result lists share: the row tool
// tips, 候補の内訳 and copying the rows.
'use strict';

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
async function copyRows(list, conditions, all) {
  const words = all ? list.words : list.wordsToCopy();
  if (!conditions || !words.length) return;
  await copyText(core.clipboardText(words, conditions.row, conditions.level, conditions.doping));
}
