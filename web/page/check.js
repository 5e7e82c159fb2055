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
    attachCheck(input, 'Check', 1 + ParamRows.findIndex((r) => r[1] === name), Leave);
  }
  attachCheck($('checkLevelEdit'), 'Check', 0, Leave);
  checkList = new WordList($('checkResultList'), applyKotaiWord);
  checkList.rowTip = rowTip(() => checkConditions);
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
function warnNoSpecies() { return showError('リストよりケルナドを選択してください'); }
const CheckFieldIds = ['checkLevelEdit', ...ParamRows.map(([, name]) => 'check' + name + 'Edit')];
function startParameterCheck() {
  if (selectedRow < 0) return warnNoSpecies();
  const texts = CheckFieldIds.map((id) => $(id).value);
  const result = core.parameterCheck(texts, $('shinyCheckBox').checked);
  if (result.fault) return showFieldFault(result.fault, CheckFieldIds);
  const bar = $('checkProgressBar');
  bar.value = 0;
  checkConditions = replaceConditions(checkConditions, core.parameterConditions(texts[0]));
  checkList.setWords(result.words);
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
    $('candidatesCaution').hidden = true;
  } else {
    const c = conditions.candidates(list.words);
    $('candidatesSource').textContent = checkName + 'の結果: ' + c.species + '、Lv ' + conditions.level();
    $('candidatesCaution').textContent = c.caution || '';
    $('candidatesCaution').hidden = !c.caution;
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
    $('candidatesRow').textContent = word === null ? '' : conditions.toolTip(word);
  }
  box.showModal();
}
async function copyRows(list, conditions, all) {
  const words = all ? list.words : list.wordsToCopy();
  if (!conditions || !words.length) return;
  await copyText(conditions.copyText(words));
}
