#pragma once
// The build of the game this is: a run plays the same only on the build that recorded it, so every
// run carries it and one from another build is refused. The commit the build was made from ("dev"
// where there is no history to ask).

const char* BuildVersion();
