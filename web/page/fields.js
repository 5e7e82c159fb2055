// The numeric fields: their checks and up-down buttons.
'use strict';

// --- field checks ----------------------------------------------------------
// A failed check warns with the desktop's message, then puts the focus back
// and selects the text; a pass in a recalculating group recalculates.
// When a field is checked: the bits of its row, which the build wrote into
// the field's data-checks.
const Leave = 1, Enter = 2, Change = 4;
let reportingFailure = false;
// A field is known to the core by its control's name, which is its id.
function fieldWarning(input) { return core.fieldWarning(input.id, input.value); }
async function checkField(input) {
  if (reportingFailure) return false;
  const message = fieldWarning(input);
  if (!message) {
    if (core.fieldRecalculates(input.id)) recalculate();
    return true;
  }
  reportingFailure = true;
  await showError(message);
  input.focus();
  input.select();
  reportingFailure = false;
  return false;
}
// The fields checked when left. A press, tap or key that would leave one whose
// text fails is refused before the control acts, as on the desktop: it does no
// more than warn and put the focus back into the field with its text selected.
const leaveChecked = new Set();
let leftFailing = null;  // left (by Tab, say), its warning not yet shown
let refusedPress = false; // a refused press whose click is still to come
function attachChecks() {
  document.querySelectorAll('input[data-checks]').forEach((input) => attachCheck(input, Number(input.dataset.checks)));
}
function attachCheck(input, triggers) {
  let pending = false;
  const schedule = () => {
    if (pending) return;
    pending = true;
    setTimeout(() => {
      pending = false;
      if (leftFailing === input) leftFailing = null;
      checkField(input);
    }, 0);
  };
  if (triggers & Leave) {
    leaveChecked.add(input);
    input.addEventListener('blur', () => {
      if (reportingFailure || errorQueue.length) return;
      if (fieldWarning(input)) leftFailing = input;
      schedule();
    });
  }
  if (triggers & Enter)
    input.addEventListener('keydown', (e) => { if (e.key === 'Enter') schedule(); });
  if (triggers & Change)
    input.addEventListener('input', () => {
      if (reportingFailure) return;
      if (!fieldWarning(input)) checkField(input);
      else schedule();
    });
}
// The control a press on `target` gives the focus to, as the browser chooses
// it; null when the press leaves the focus where it is. The menus and the
// up-down buttons are not leaving the field, as on the desktop.
function pressFocusTarget(target) {
  if (!(target instanceof Element) || target.closest('details.menu, .updown, dialog')) return null;
  let control = target.closest('button, input, select, textarea, summary, a[href], [tabindex], label');
  if (control && control.tagName === 'LABEL') control = control.control;
  return control && !control.disabled ? control : null;
}
function refuseLeaving(e) {
  const field = document.activeElement;
  if (!leaveChecked.has(field) || reportingFailure || errorQueue.length) return false;
  const next = pressFocusTarget(e.target);
  if (!next || next === field || !core || !fieldWarning(field)) return false;
  e.preventDefault();
  e.stopImmediatePropagation();
  checkField(field);
  return true;
}
function watchPresses() {
  // Pointer events come before the mouse events and the focus change; a
  // browser without them has the mouse press only.
  const press = window.PointerEvent ? 'pointerdown' : 'mousedown';
  document.addEventListener(press, (e) => {
    refusedPress = false;
    if (e.button === 0 && refuseLeaving(e)) refusedPress = true;
  }, true);
  const swallow = (e) => { e.preventDefault(); e.stopImmediatePropagation(); };
  // The refused press's own release acts on nothing, whenever it comes; a
  // click made by a key is not that release.
  document.addEventListener('click', (e) => {
    if (refusedPress && e.detail > 0) { refusedPress = false; swallow(e); }
    else if (leftFailing && !leftFailing.contains(e.target)) swallow(e);
  }, true);
  document.addEventListener('mouseup', (e) => { if (refusedPress) swallow(e); }, true);
  // A key that would act before the warning of the field just left is shown.
  document.addEventListener('keydown', (e) => {
    refusedPress = false;
    if (leftFailing && (e.key === 'Enter' || e.key === ' ')) swallow(e);
  }, true);
}
// Up-down buttons (up, then down, as the build wrote them) step the field
// inside their range; so do the arrow keys in the field.
function setUpDown(span) {
  const input = $(span.dataset.for);
  const min = Number(span.dataset.min), max = Number(span.dataset.max);
  const step = (d) => {
    const next = Math.min(max, Math.max(min, core.fieldNumber(input.id, input.value) + d));
    input.value = String(next);
    input.dispatchEvent(new Event('input'));
  };
  const [up, down] = span.querySelectorAll('button');
  up.addEventListener('click', () => step(1));
  down.addEventListener('click', () => step(-1));
  input.addEventListener('keydown', (e) => {
    if (e.key === 'ArrowUp') { step(1); e.preventDefault(); }
    if (e.key === 'ArrowDown') { step(-1); e.preventDefault(); }
  });
}

// A field tapped with a finger has its text selected, so that what is typed
// replaces the number standing there (a mouse places the caret, as on the
// desktop; Tab selects the text anyway).
function selectOnTap() {
  let tapped = null;
  document.addEventListener('pointerdown', (e) => {
    const field = e.target instanceof Element ? e.target.closest('input.num') : null;
    tapped = field && e.pointerType !== 'mouse' && document.activeElement !== field ? field : null;
  }, true);
  // After the browser has placed the caret where the finger was.
  document.addEventListener('click', (e) => {
    if (tapped && e.target === tapped && document.activeElement === tapped) tapped.select();
    tapped = null;
  }, true);
}
