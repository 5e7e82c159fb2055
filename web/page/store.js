// Where the page keeps the player's creatures: IndexedDB, as the desktop keeps
// them in SQLite. The store puts and gets the core's record texts by id and
// knows nothing of them; each change is one transaction.
'use strict';

// --- the creatures' store ----------------------------------------------------
// A database of two object stores: the records ({id, text}, by id) and the
// settings (the open creature, and a count of the changes made, which every
// write raises: a tab tells another tab's change from its own by it).
const StoreDatabase = 'korvale';
const Records = 'creatures', Settings = 'settings';
// An error as the store gives it: its name says why (QuotaExceededError …).
function storeError(name) { return new DOMException(name, name); }
class CreatureStore {
  constructor(db) {
    this.db = db;
    this.seen = 0;      // the change count as this connection last knew it
    this.missed = false; // another connection wrote before one of ours
    // Another tab that opens a newer database asks this one to close.
    db.onversionchange = () => db.close();
  }
  static open(name = StoreDatabase) {
    return new Promise((resolve, reject) => {
      let request;
      try {
        if (typeof indexedDB === 'undefined' || !indexedDB) throw storeError('Unavailable');
        request = indexedDB.open(name, 1);
      } catch (e) { reject(e); return; }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(Records)) db.createObjectStore(Records, { keyPath: 'id' });
        if (!db.objectStoreNames.contains(Settings)) db.createObjectStore(Settings);
      };
      request.onsuccess = () => {
        const store = new CreatureStore(request.result);
        store.count().then((n) => { store.seen = n; resolve(store); }, reject);
      };
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(storeError('VersionError'));
    });
  }
  close() { this.db.close(); }
  // One transaction over both stores; `work` files its requests and sets `out.value`.
  run(mode, work) {
    return new Promise((resolve, reject) => {
      let tx;
      const out = {};
      try {
        tx = this.db.transaction([Records, Settings], mode);
        work(tx.objectStore(Records), tx.objectStore(Settings), out);
      } catch (e) { reject(e); return; }
      tx.oncomplete = () => resolve(out.value);
      tx.onabort = () => reject(tx.error || storeError('AbortError'));
    });
  }
  count() {
    return this.run('readonly', (records, settings, out) => {
      settings.get('changes').onsuccess = (e) => { out.value = e.target.result || 0; };
    });
  }
  // Every record, in id order.
  records() {
    return this.run('readonly', (records, settings, out) => {
      records.getAll().onsuccess = (e) => { out.value = e.target.result.map((r) => ({ id: r.id, text: r.text })); };
    });
  }
  // The creature open when the store was last used, or ''.
  openCreature() {
    return this.run('readonly', (records, settings, out) => {
      settings.get('openCreature').onsuccess = (e) => { out.value = e.target.result || ''; };
    });
  }
  // Every record and the open creature, read at one moment.
  snapshot() {
    return this.run('readonly', (records, settings, out) => {
      out.value = { records: [], open: '' };
      records.getAll().onsuccess = (e) => { out.value.records = e.target.result.map((r) => ({ id: r.id, text: r.text })); };
      settings.get('openCreature').onsuccess = (e) => { out.value.open = e.target.result || ''; };
    });
  }
  // A change of the roster, whole or not at all: {put: [{id, text}], removed: [id], open: id, '' or null}.
  keep(change) {
    return this.run('readwrite', (records, settings, out) => {
      for (const r of change.put || []) records.put({ id: r.id, text: r.text });
      for (const id of change.removed || []) records.delete(id);
      if (change.open !== null && change.open !== undefined) settings.put(change.open, 'openCreature');
      settings.get('changes').onsuccess = (e) => {
        out.value = (e.target.result || 0) + 1;
        settings.put(out.value, 'changes');
      };
    }).then((n) => {
      // A count past ours by more than this write: another tab wrote first.
      this.missed ||= n - 1 !== this.seen;
      this.seen = n;
    });
  }
  put(record) { return this.keep({ put: [record] }); }
  putAll(records) { return this.keep({ put: records }); }
  remove(id) { return this.keep({ removed: [id] }); }
  setOpenCreature(id) { return this.keep({ open: id }); }
  // Whether another connection (another tab) wrote since this one last asked.
  async changedElsewhere() {
    const n = await this.count();
    const changed = this.missed || n !== this.seen;
    this.seen = n;
    this.missed = false;
    return changed;
  }
}
