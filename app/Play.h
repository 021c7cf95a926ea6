#pragma once
// `skyraid [options]`: the game in its window.
//
//     --fullscreen            the whole screen instead of a 720 x 1280 window
//     --size WxH              another window size (720x1280 by default)
//     --content DIR           the authored content (default: ./content, else the one beside the build)
//     --screenshot FILE       write frame N (see --frames, default 1) as a PNG and stop
//     --frames N              run N frames at a fixed 1/60 s and print the frame rate and draw calls
//     --script FILE           scripted input (app/PlayScript.h); fixed 1/60 s frames
//     --hidden                no window on screen (screenshots on a machine with a display)
//     --fps                   print the frame rate and draw calls every 2 s
//     --watch FILE            watch a run kept by the end panel's SHARE RUN (then BEAT IT flies its
//                             layout); nothing of the player's is read or written meanwhile
//     --no-vsync, --samples N, --seed N
// `--data-dir DIR` is read by main before any subcommand. In play, F12 writes a picture of the frame
// into the data folder; Escape pauses a battle (the pause menu) and quits elsewhere.

int RunPlay(int argc, char** argv);
