// The page around the game: fits the canvas, shows the download, keeps the player's store in
// IndexedDB, turns the browser's back gesture into the back key, registers the offline cache
// and offers window.zandrel.command to scripts. (Emscripten's audio resumes the sound at the
// first touch or key by itself.)
"use strict";
(function () {
  // The game is designed in portrait at this shape; a wider screen shows it letterboxed.
  const DESIGN_ASPECT = 9 / 16;
  const DB_NAME = "zandrel";
  const DB_VERSION = 1;
  const DB_STORE = "kv";
  // How long a quit may take to leave the page before the game takes the back gesture again.
  const QUIT_SETTLE_MS = 1000;

  const params = new URLSearchParams(location.search);
  // ?headless (or ?automation) runs on the virtual clock, as `zandrel --headless` does.
  const automated = params.has("headless") || params.has("automation");
  const args = [];
  if (automated) args.push("--headless");
  for (const name of ["seed", "clock"]) {
    if (params.has(name)) args.push("--" + name, params.get(name));
  }

  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const statusText = document.getElementById("status");

  // --- the canvas -------------------------------------------------------------------------
  function canvasSize() {
    const vw = Math.max(1, window.innerWidth), vh = Math.max(1, window.innerHeight);
    // Portrait screens are filled; landscape ones (and automated runs, whose answers must
    // not depend on the window) get the design's shape, centred.
    if (automated || vw > vh) {
      const w = Math.min(vw, Math.floor(vh * DESIGN_ASPECT));
      return [w, automated ? Math.round(w / DESIGN_ASPECT) : vh];
    }
    return [vw, vh];
  }

  // --- the store --------------------------------------------------------------------------
  let db = null;
  let loaded = null;       // [[key, type, value], ...] until the program takes it
  let inFlight = 0;
  let failures = 0;       // transactions that did not complete, ever
  let waiters = [];

  function settle() {
    if (inFlight !== 0) return;
    const w = waiters;
    waiters = [];
    w.forEach((resolve) => resolve());
  }

  function openStore() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, DB_VERSION);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(DB_STORE);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
      request.onsuccess = () => {
        const database = request.result;
        const entries = [];
        const tx = database.transaction(DB_STORE, "readonly");
        const cursor = tx.objectStore(DB_STORE).openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return;
          if (c.value && typeof c.value === "object") entries.push([String(c.key), c.value.t, c.value.v]);
          c.continue();
        };
        tx.oncomplete = () => { db = database; resolve(entries); };
        tx.onerror = tx.onabort = () => resolve(null);
      };
    });
  }

  const store = {
    takeLoaded() { const l = loaded; loaded = null; return l; },
    // One batch of the program's store, one transaction that the disk has taken when it
    // completes (strict durability).
    write(id, text) {
      inFlight++;
      const done = (ok) => {
        inFlight--;
        if (!ok) failures++;
        if (ok) Module._zandrel_store_committed(id); else Module._zandrel_store_failed(id);
        settle();
      };
      if (!db) { setTimeout(() => done(false), 0); return; }
      let tx;
      try {
        tx = db.transaction(DB_STORE, "readwrite", { durability: "strict" });
      } catch (e) {
        setTimeout(() => done(false), 0);
        return;
      }
      const batch = JSON.parse(text);
      const os = tx.objectStore(DB_STORE);
      if (batch.clear) os.clear();
      for (const c of batch.changes) {
        if (c.length === 1) os.delete(c[0]); else os.put({ t: c[1], v: c[2] }, c[0]);
      }
      tx.oncomplete = () => done(true);
      tx.onabort = () => done(false);
    },
    // Resolves once every transaction sent so far has completed.
    idle() { return new Promise((resolve) => { waiters.push(resolve); settle(); }); },
  };

  // --- the back gesture -------------------------------------------------------------------
  // One extra history entry stands between the game and the previous page: the back gesture
  // pops it, the game hears its back key, and the entry goes back for the next press.
  let leaving = false;
  function guardHistory() { history.pushState({ zandrel: true }, ""); }
  window.addEventListener("popstate", () => {
    if (leaving) return;
    if (Module._zandrel_back) Module._zandrel_back();
    guardHistory();
  });

  // --- automation -------------------------------------------------------------------------
  let ready;
  const started = new Promise((resolve) => { ready = resolve; });
  window.zandrel = {
    automated,
    started,
    // One command line of the automation protocol; resolves to its JSON answer once every
    // change it made to the store has been committed.
    async command(line) {
      await started;
      const failedBefore = failures;
      const answer = JSON.parse(Module.ccall("zandrel_command", "string", ["string"], [String(line)]));
      await store.idle();
      // As on the desktop, a write that did not reach the disk is not reported as saved.
      if (answer.ok && failures !== failedBefore && /^\s*kv-set\s/.test(String(line))) {
        return { ok: false, error: "not saved yet: the browser's database refused the write (the value is kept and retried)" };
      }
      return answer;
    },
  };

  function showStatus(text, ratio) {
    statusText.textContent = text;
    if (ratio !== undefined) fill.style.width = Math.round(100 * Math.max(0, Math.min(1, ratio))) + "%";
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    zandrelStore: store,
    zandrelPage: {
      canvasSize,
      started() {
        loading.classList.add("gone");
        const fit = () => { const [w, h] = canvasSize(); Module._zandrel_resize(w, h); };
        window.addEventListener("resize", fit);
        window.addEventListener("orientationchange", fit);
        document.addEventListener("visibilitychange", () => Module._zandrel_visible(document.hidden ? 0 : 1));
        guardHistory();
        Module.canvas.focus();
        requestAnimationFrame(() => requestAnimationFrame(() => { window.zandrel.firstFrame = performance.now(); ready(); }));
      },
      // Back past the guard to the page before the game; when there is none the game stays
      // and the back gesture works again.
      quit() {
        leaving = true;
        history.go(-2);
        setTimeout(() => { leaving = false; }, QUIT_SETTLE_MS);
      },
    },
    preRun: [() => {
      Module.addRunDependency("zandrel-store");
      openStore().then((entries) => { loaded = entries; Module.removeRunDependency("zandrel-store"); });
    }],
    // Emscripten reports the download as "Downloading data... (done/total)".
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (m) showStatus("Loading...", Number(m[1]) / Number(m[2]));
      else if (text) showStatus(text.replace(/\.\.\.$/, "") + "...");
    },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) {
      loading.classList.remove("gone");
      loading.classList.add("error");
      showStatus("The game could not start (" + what + "). Reload the page to try again.");
    },
  };

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
  }
})();
