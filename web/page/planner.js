// 基礎ポイント計算: defeat counts and the defeat list.
'use strict';

// --- base-point planner ----------------------------------------------------
const PlannerRows = [['hp', 'ＨＰ　　：', 'ＨＰ'], ['attack', 'こうげき：', 'こうげき'], ['defense', 'ぼうぎょ：', 'ぼうぎょ'], ['special', 'とくしゅ：', 'とくしゅ'], ['speed', 'すばやさ：', 'すばやさ']];
let defeatList;
function buildPlannerPage() {
  const body = $('plannerRows');
  for (const [name, head, stat] of PlannerRows) {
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
  // The open creature's planned defeats, held by the core; a row the species
  // table lacks is marked and left out of the totals.
  const kind = core.ListKind.Defeat;
  defeatList = new ListBox($('defeatList'), { onDelete: deleteDefeat, model: coreList(kind) });
  followList(kind, defeatList, updatePlannerButtons);
  $('addDefeatButton').addEventListener('click', () => core.addDefeat());
  $('deleteDefeatButton').addEventListener('click', deleteDefeat);
  $('clearDefeatsButton').addEventListener('click', () => core.clearList(kind));
  $('sumDefeatsButton').addEventListener('click', () => {
    const sum = core.defeatTotals();
    sum.totals.forEach((t, i) => { $(PlannerRows[i][0] + 'KisoTotalLabel').textContent = t; });
    if (sum.message) showError(sum.message);
  });
  $('saveDefeatsButton').addEventListener('click', () => saveList(kind));
  $('loadDefeatsButton').addEventListener('click', () => loadList(kind, $('defeatFilePicker')));
}
function deleteDefeat() { core.deleteSelectedListRow(core.ListKind.Defeat); }
function updatePlannerButtons() { $('sumDefeatsButton').disabled = !core.listState(core.ListKind.Defeat).computeEnabled; }
function updateDefeatCounts() {
  if (selectedRow < 0) return;
  core.defeatCounts().forEach((c, i) => {
    $(PlannerRows[i][0] + 'DefeatCountLabel').textContent = c.plain;
    $(PlannerRows[i][0] + 'DopedDefeatCountLabel').textContent = c.doped;
  });
}
