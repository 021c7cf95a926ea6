// The game's data folder (its save, its reminders) in the browser: a folder of the page's file
// system kept in IndexedDB, so a reload, a closed tab or a crashed tab find the last save.
//
// Before the game starts, the folder is filled from IndexedDB (the game waits for it). After each
// write the game finishes there, the game calls Module.skyraidDataWritten() and the folder goes
// back to IndexedDB at once. Writes that come while a copy is on its way are taken by one more copy
// right after it. A failure is written to the console; the game goes on with what it has.
(function () {
  "use strict";
  var folder = "/skyraid-data";
  var lasting = false; // the folder is on IndexedDB (not in a browser without it, nor under node)
  var busy = false;
  var again = false;

  function report(what, error) {
    var text = "data folder: " + what + ": " + (error && error.message ? error.message : String(error));
    if (Module.printErr) Module.printErr(text);
    else console.error(text);
  }

  function copyOut() {
    busy = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) report("cannot keep the data in IndexedDB", error);
      busy = false;
      Module.skyraidDataSyncs = (Module.skyraidDataSyncs || 0) + 1;
      if (again) copyOut();
    });
  }

  Module.skyraidDataFolder = folder;
  Module.skyraidDataWritten = function () {
    if (!lasting) return;
    if (busy) again = true;
    else copyOut();
  };
  // True while a copy to IndexedDB is still on its way.
  Module.skyraidDataBusy = function () {
    return busy;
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
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      report("cannot put " + folder + " on IndexedDB; saves last only until the page closes", error);
      return;
    }
    addRunDependency("skyraid-data");
    FS.syncfs(true, function (error) {
      if (error) report("cannot read the kept data from IndexedDB; starting without it", error);
      else lasting = true;
      removeRunDependency("skyraid-data");
    });
  }

  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === "function") Module.preRun = [Module.preRun];
  Module.preRun.push(mount);
})();
