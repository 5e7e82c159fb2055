// 基礎ポイント計算: defeat counts and the defeat list.
'use strict';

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
    const sum = core.defeatTotals(defeatList.rows);
    sum.totals.forEach((t, i) => { $(KisoRows[i][0] + 'KisoTotalLabel').textContent = t; });
    if (sum.message) showError(sum.message);
  });
  $('saveDefeatsButton').addEventListener('click', () => saveList(core.ListKind.Defeat, defeatList));
  $('loadDefeatsButton').addEventListener('click', () =>
    loadList(core.ListKind.Defeat, defeatList, $('defeatFilePicker'), updateKisoButtons));
}
function deleteDefeat() { defeatList.removeSelected(); updateKisoButtons(); }
function updateKisoButtons() { $('sumDefeatsButton').disabled = defeatList.rows.length === 0; }
function updateDefeatCounts() {
  if (selectedRow < 0) return;
  core.defeatCounts().forEach((c, i) => {
    $(KisoRows[i][0] + 'DefeatCountLabel').textContent = c.plain;
    $(KisoRows[i][0] + 'DopedDefeatCountLabel').textContent = c.doped;
  });
}
