// The login itself, apart from the dialog: the central stage (where the member's data lives),
// the member's server, and the branch stage (branch id and password), leaving the session
// context behind. The dialog shows what an attempt reports and clears the fields it names.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TMemLogin {
public:
    struct Ids {
        QString mid;
        QString puid;
    };
    struct Input {
        QString mid;
        QString puid;
        QString pupw;
        bool remember = true;
    };
    enum class Field { None, Mid, Puid, Pupw };
    struct Outcome {
        bool loggedIn = false;
        bool giveUp = false;        // too many failures: the dialog closes with Cancel
        QString message;            // the box to show, "" for none
        QString caption;            // its caption ("" = a plain information box)
        QStringList laterMessages;  // errors after the login succeeded (login log, notices)
        bool clearPuid = false;
        bool clearPupw = false;
        Field focus = Field::None;
    };

    // Failed attempts allowed: the failure after the third ends the dialog. Unknown member ids,
    // unknown branch ids and wrong passwords share the count, which lives as long as the dialog.
    static constexpr int kMaxFailures = 3;

    // One attempt. On success the session context is set, the login log written and
    // `afterLogin` run (the main window's notices and title); their errors land in laterMessages.
    Outcome run(const Input& input, const std::function<void()>& afterLogin = {});
    int failures() const { return viCnt_; }

    // Remembered ids ("ID", "UID"); "" when the key is missing.
    static Ids foRememberedIds();
    // Writes "ID" and "UID" upper-cased, or both empty when `remember` is off.
    static void pRememberIds(bool remember, const Ids& ids);

private:
    Outcome centralStage(const QString& mid);
    Outcome branchStage(const Input& input, const std::function<void()>& afterLogin);
    // A counted failure: its own box, or the giving-up box once the count is spent.
    Outcome failure(Outcome own, const QString& giveUpText);
    static void openMemberServer();

    int viCnt_ = 0;
};
