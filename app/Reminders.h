#pragma once
// The reminders the game leaves for its player between sessions, and `skyraid reminders`.

// The desktop's notification service for a run of the game, installed while this lives. On start it
// shows what fell due while the game was closed and cancels the rest: the player is back. With
// `timers` the user's service manager shows each reminder when due, the game running or not;
// without (scripted runs), they wait in the data folder for the game.
class ReminderService {
public:
    explicit ReminderService(bool timers);
    ~ReminderService();
    ReminderService(const ReminderService&) = delete;
    ReminderService& operator=(const ReminderService&) = delete;
};

// `skyraid reminders [list | show-due | cancel]`; argv[0] is "reminders".
int RunRemindersCommand(int argc, char** argv);
