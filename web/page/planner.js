// 基礎ポイント計算: defeat counts and the defeat list.
'use strict';

// --- base-point planner ----------------------------------------------------
// The rows' labels by stat, HP AT DF SP AG as the core gives the counts and totals.
const PlannerStats = ['hp', 'attack', 'defense', 'special', 'speed'];
let defeatList;
// The page's labels stand in the page as the build wrote them; here it is wired.
function buildPlannerPage() {
  // The open creature's planned defeats, held by the core; a row the species
  // table lacks is marked and left out of the totals.
  const kind = core.ListKind.Defeat;
  defeatList = new ListBox($('defeatList'), { onDelete: deleteDefeat, model: coreList(kind) });
  defeatList.tipLine = $('defeatRowTip');
  followList(kind, defeatList, updatePlannerButtons);
  $('addDefeatButton').addEventListener('click', () => core.addDefeat());
  $('deleteDefeatButton').addEventListener('click', deleteDefeat);
  $('clearDefeatsButton').addEventListener('click', () => core.clearList(kind));
  $('sumDefeatsButton').addEventListener('click', () => {
    const sum = core.defeatTotals();
    sum.totals.forEach((t, i) => { $(PlannerStats[i] + 'KisoTotalLabel').textContent = t; });
    if (sum.message) showError(sum.message);
  });
  $('saveDefeatsButton').addEventListener('click', () => saveList(kind));
  $('loadDefeatsButton').addEventListener('click', () => loadList(kind, $('defeatFilePicker')));
}
function deleteDefeat() { core.deleteSelectedListRow(core.ListKind.Defeat); }
function updatePlannerButtons() { $('sumDefeatsButton').disabled = !core.listState(core.ListKind.Defeat).computeEnabled; }
function updateDefeatCounts() {
  if (core.selectedSpecies() < 0) return;
  core.defeatCounts().forEach((c, i) => {
    $(PlannerStats[i] + 'DefeatCountLabel').textContent = c.plain;
    $(PlannerStats[i] + 'DopedDefeatCountLabel').textContent = c.doped;
  });
}
