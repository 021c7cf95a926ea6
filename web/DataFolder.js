// The game's data folder (its save, its settings, its reminders) in the browser: a folder of the
// page's file system copied to IndexedDB, so a reload, a closed tab or a crashed tab find it again.
//
// Before the game starts, the folder is filled from IndexedDB (the game waits for it). After each
// write the game finishes there, the game calls Module.skyraidDataWritten() and the files that
// changed go to IndexedDB at once, in one transaction: it either keeps all of them or none, so what
// IndexedDB holds is always one whole earlier state of the folder and a failed copy never loses the
// save kept before it. Every copy ends (complete, error, abort, or the time limit) and its outcome
// is counted; a failed one is tried again, sooner after a new write, else after a growing wait.
// While copies fail, and when IndexedDB cannot be opened at all, the page is told
// (Module.skyraidStorageNotice) so that the player knows progress is not being kept.
//
// The folder used to be kept by emscripten's IDBFS (a database named after the folder): the first
// start that finds nothing of its own takes what that one holds.
(function () {
  "use strict";
  var folder = "/skyraid-data";
  var dbName = "skyraid";
  var storeName = "files";
  var openLimitMs = 5000; // opening or reading IndexedDB
  var copyLimitMs = 8000; // one copy, from its start to its end
  var retryFirstMs = 1000;
  var retryMostMs = 30000;

  var db = null;
  var lasting = false; // the folder was read from IndexedDB and is copied back to it
  var inFlight = 0; // copies on their way
  var dirty = false; // written since the last copy began
  var kept = {}; // path in the folder -> signature of what IndexedDB holds for it
  var failing = false; // the last copy failed
  var retryTimer = null;
  var retryMs = retryFirstMs;
  var counts = { copies: 0, good: 0, failed: 0, lastError: "" };

  function text(error) {
    if (!error) return "unknown error";
    if (error.name && error.message) return error.name + ": " + error.message;
    return error.message || error.name || String(error);
  }
  function report(what, error) {
    var line = "data folder: " + what + (error ? ": " + text(error) : "");
    if (Module.printErr) Module.printErr(line);
    else console.error(line);
  }
  function notice(kind, detail) {
    if (typeof Module.skyraidStorageNotice === "function") {
      try {
        Module.skyraidStorageNotice(kind, detail || "");
      } catch (e) {
        report("the page's storage notice failed", e);
      }
    }
  }

  // FNV-1a over the bytes, with the length: enough to see which files changed since the last copy.
  function signature(bytes) {
    var h = 0x811c9dc5;
    for (var i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
    return bytes.length + ":" + h;
  }

  // Every file under the folder: relative path -> bytes.
  function snapshot() {
    var files = {};
    (function walk(dir, prefix) {
      var names = FS.readdir(dir);
      for (var i = 0; i < names.length; i++) {
        var name = names[i];
        if (name === "." || name === "..") continue;
        var path = dir + "/" + name;
        var mode = FS.stat(path).mode;
        if (FS.isDir(mode)) walk(path, prefix + name + "/");
        else if (FS.isFile(mode)) files[prefix + name] = FS.readFile(path);
      }
    })(folder, "");
    return files;
  }

  function writeIntoFolder(relative, bytes) {
    var parts = relative.split("/");
    var dir = folder;
    for (var i = 0; i < parts.length - 1; i++) {
      if (!parts[i] || parts[i] === "." || parts[i] === "..") return false;
      dir += "/" + parts[i];
      try {
        FS.mkdir(dir);
      } catch (e) {
        // already there
      }
    }
    if (!parts[parts.length - 1] || parts[parts.length - 1] === "..") return false;
    FS.writeFile(folder + "/" + relative, bytes);
    return true;
  }

  // Calls done(error) once: on the first of success, error and the time limit.
  function limited(ms, what, start) {
    return new Promise(function (resolve, reject) {
      var over = false;
      var timer = setTimeout(function () {
        over = true;
        reject(new Error(what + " took longer than " + ms / 1000 + " s"));
      }, ms);
      start(
        function (value) {
          if (over) return;
          clearTimeout(timer);
          resolve(value);
        },
        function (error) {
          if (over) return;
          clearTimeout(timer);
          reject(error || new Error(what + " failed"));
        },
      );
    });
  }

  function openDb() {
    if (db) return Promise.resolve(db);
    return limited(openLimitMs, "opening IndexedDB", function (ok, fail) {
      var request;
      try {
        request = indexedDB.open(dbName, 1);
      } catch (e) {
        fail(e);
        return;
      }
      request.onupgradeneeded = function () {
        request.result.createObjectStore(storeName);
      };
      request.onsuccess = function () {
        var opened = request.result;
        opened.onversionchange = function () {
          opened.close();
          if (db === opened) db = null;
        };
        opened.onclose = function () {
          if (db === opened) db = null;
        };
        db = opened;
        ok(opened);
      };
      request.onerror = function () {
        fail(request.error);
      };
    });
  }

  // Every entry of a store of a database: [[key, value], ...].
  function readAll(database, store) {
    return limited(openLimitMs, "reading IndexedDB", function (ok, fail) {
      var entries = [];
      var tx = database.transaction(store, "readonly");
      var cursor = tx.objectStore(store).openCursor();
      cursor.onsuccess = function () {
        var c = cursor.result;
        if (!c) return;
        entries.push([c.key, c.value]);
        c.continue();
      };
      tx.oncomplete = function () {
        ok(entries);
      };
      tx.onerror = function () {
        fail(tx.error);
      };
      tx.onabort = function () {
        fail(tx.error || new Error("reading IndexedDB was aborted"));
      };
    });
  }

  // What the folder's older keeper (IDBFS) holds, as [[relative path, bytes], ...]; nothing when
  // it never held anything.
  function readOldKeeper() {
    var listed = indexedDB.databases ? indexedDB.databases() : Promise.resolve(null);
    return listed
      .then(function (list) {
        if (
          list &&
          !list.some(function (d) {
            return d.name === folder;
          })
        )
          return [];
        return limited(openLimitMs, "opening the old data folder", function (ok, fail) {
          var request = indexedDB.open(folder);
          request.onsuccess = function () {
            ok(request.result);
          };
          request.onerror = function () {
            fail(request.error);
          };
        }).then(function (old) {
          if (!old.objectStoreNames.contains("FILE_DATA")) {
            old.close();
            return [];
          }
          return readAll(old, "FILE_DATA").then(function (entries) {
            old.close();
            var files = [];
            entries.forEach(function (e) {
              var key = String(e[0]);
              var value = e[1];
              if (key.indexOf(folder + "/") !== 0 || !value || !value.contents) return;
              if (!FS.isFile(value.mode)) return;
              files.push([key.slice(folder.length + 1), new Uint8Array(value.contents)]);
            });
            return files;
          });
        });
      })
      .catch(function (error) {
        report("cannot read the data kept by the older page; starting without it", error);
        return [];
      });
  }

  function scheduleRetry() {
    if (retryTimer !== null) return;
    var wait = retryMs;
    retryMs = Math.min(retryMs * 2, retryMostMs);
    retryTimer = setTimeout(function () {
      retryTimer = null;
      copyOut(true);
    }, wait);
  }

  function finished(ok, error, signatures) {
    inFlight--;
    counts.copies++;
    if (ok) {
      counts.good++;
      for (var path in signatures) {
        if (signatures[path] === null) delete kept[path];
        else kept[path] = signatures[path];
      }
      retryMs = retryFirstMs;
      if (retryTimer !== null) {
        clearTimeout(retryTimer);
        retryTimer = null;
      }
      if (failing) {
        failing = false;
        report("IndexedDB keeps the data again");
        notice("kept");
      }
    } else {
      counts.failed++;
      counts.lastError = text(error);
      dirty = true; // what this copy carried is still to be kept
      if (!failing) {
        failing = true;
        notice("failing", counts.lastError);
      }
      report("cannot keep the data in IndexedDB (tried again soon)", error);
      scheduleRetry();
    }
    Module.skyraidDataSyncs = counts.copies;
    if (ok && dirty && inFlight === 0) copyOut(false);
  }

  // One copy of what changed. `now`: even while another is on its way (IndexedDB applies its
  // transactions in the order they were made, so the later one lands last).
  function copyOut(now) {
    if (!lasting) return;
    if (inFlight > 0 && !now) {
      dirty = true;
      return;
    }
    dirty = false;
    var files;
    try {
      files = snapshot();
    } catch (e) {
      report("cannot read the data folder", e);
      return;
    }
    var signatures = {};
    var changed = false;
    for (var path in files) {
      var s = signature(files[path]);
      if (kept[path] !== s) {
        signatures[path] = s;
        changed = true;
      }
    }
    for (var old in kept) {
      if (!(old in files)) {
        signatures[old] = null;
        changed = true;
      }
    }
    if (!changed && !failing) return;
    inFlight++;
    var tx = null;
    openDb()
      .then(function (database) {
        return limited(copyLimitMs, "a copy to IndexedDB", function (ok, fail) {
          tx = database.transaction(storeName, "readwrite");
          var store = tx.objectStore(storeName);
          for (var p in signatures) {
            if (signatures[p] === null) store.delete(p);
            else store.put(files[p], p);
          }
          tx.oncomplete = function () {
            ok();
          };
          tx.onerror = function () {
            fail(tx.error);
          };
          tx.onabort = function () {
            fail(tx.error || new Error("the copy to IndexedDB was aborted"));
          };
          if (tx.commit) tx.commit(); // sent now: the page may be closing
        });
      })
      .then(
        function () {
          finished(true, null, signatures);
        },
        function (error) {
          if (tx) {
            try {
              tx.abort(); // a copy past its time: whatever it did is undone
            } catch (e) {
              // it had already ended
            }
          }
          // The next copy opens IndexedDB afresh: this connection may be what is stuck.
          if (db && /longer than|closed|InvalidState/.test(text(error))) {
            try {
              db.close();
            } catch (e) {
              // closed already
            }
            db = null;
          }
          finished(false, error, signatures);
        },
      );
  }

  function fill(entries) {
    entries.forEach(function (e) {
      var bytes = e[1] instanceof Uint8Array ? e[1] : new Uint8Array(e[1]);
      var relative = String(e[0]);
      if (writeIntoFolder(relative, bytes)) kept[relative] = signature(bytes);
    });
  }

  Module.skyraidDataFolder = folder;
  Module.skyraidDataWritten = function () {
    copyOut(false);
  };
  // Right now, whatever else is on its way: the page is going away.
  Module.skyraidDataFlush = function () {
    copyOut(true);
  };
  // True until everything written has been kept: a copy on its way, or one still to try again.
  Module.skyraidDataBusy = function () {
    return lasting && (inFlight > 0 || dirty || retryTimer !== null);
  };
  Module.skyraidDataState = function () {
    return {
      lasting: lasting,
      failing: failing,
      inFlight: inFlight,
      copies: counts.copies,
      good: counts.good,
      failed: counts.failed,
      lastError: counts.lastError,
    };
  };

  function mount() {
    ENV.SKYRAID_DATA_DIR = folder;
    try {
      FS.mkdir(folder);
    } catch (error) {
      report("cannot make " + folder, error);
      return;
    }
    if (typeof indexedDB === "undefined") return; // node: a folder in memory, as --data-dir asks
    addRunDependency("skyraid-data");
    openDb()
      .then(function (database) {
        return readAll(database, storeName);
      })
      .then(function (entries) {
        if (entries.length > 0) return { entries: entries, moved: false };
        return readOldKeeper().then(function (old) {
          return { entries: old, moved: old.length > 0 };
        });
      })
      .then(
        function (found) {
          fill(found.entries);
          lasting = true;
          if (found.moved) {
            kept = {}; // all of it still to be copied into the new keeper
            copyOut(false);
          }
        },
        function (error) {
          // Nothing is ever written over a keeper that could not be read: it may hold the save.
          report("cannot open IndexedDB; progress lasts only until the page closes", error);
          notice("unavailable", text(error));
        },
      )
      .then(function () {
        removeRunDependency("skyraid-data");
      });
  }

  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(mount);
})();
