#pragma once
// `skyraid save ...`: the maintenance command for support and for players who move their progress.
//   skyraid save show FILE          every field of a save file as JSON (floats with their bit pattern)
//   skyraid save rewrite FILE OUT   reads FILE and writes it to OUT in the game's own format

// argv[0] is the program, argv[1] "save". Returns the process exit code.
int RunSaveCommand(int argc, char** argv);
