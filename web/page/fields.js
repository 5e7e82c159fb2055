// The numeric fields: their checks and up-down buttons.
'use strict';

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
