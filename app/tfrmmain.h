// The main window: title, the menu of screens, the child-window area, today's attendees with
// the notices, and the branch panel (switching to another branch of the member or adding one).
#pragma once

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class TClickLabel;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `args`: the command-line arguments after the program name. With exactly one of them the
    // registry is not read.
    explicit TfrmMain(const QStringList& args = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Title strip.
    QLabel* lblSname = nullptr;
    QPushButton* spToday = nullptr;
    QPushButton* agHbutton = nullptr;
    // Menu and the screens' area.
    QTreeWidget* SectionListBox1 = nullptr;
    QMdiArea* mdiArea = nullptr;
    // Today panel.
    QFrame* pnlToday = nullptr;
    QLabel* lblToday = nullptr;
    TClickLabel* lblTodayTitle = nullptr;
    QPushButton* btnToday = nullptr;
    QPushButton* btnTodayClose = nullptr;
    QListWidget* ListToday = nullptr;
    QTextEdit* reNotice = nullptr;
    // Branch panel.
    QFrame* pnlHcode = nullptr;
    QGroupBox* pnlSPW = nullptr;
    QLineEdit* edtSPW = nullptr;
    QPushButton* btnSLogin = nullptr;
    QPushButton* btnSClose = nullptr;
    QFrame* pnlHbar = nullptr;
    QPushButton* btnApp = nullptr;
    QPushButton* btnHClose = nullptr;
    QScrollArea* sbHcode = nullptr;

    // Runs once after the first showing (the version check hooks in here).
    std::function<void()> afterFirstShow;

    // lblSname := gsEName + "(" + gsHname + ")".
    void pSetTitle();
    // The notices, read through the database link to the central database.
    void pNotice();
    // Today's attendees ("새로고침").
    void btnTodayClick();
    // Menu: a sub-item chosen / a section clicked.
    void SectionListBox1ItemClick(int section, int item);
    void SectionListBox1SectionClick(int section);
    // Enables the items whose screens exist.
    void pRefreshMenu();

    void spTodayClick();
    void btnTodayCloseClick();
    void lblTodayTitleClick();

    void agHbuttonClick();
    void btnSLoginClick();
    void pHcodeDisplay();
    void pHcodeButtonClick(QPushButton* button);
    void btnAppClick();
    void btnHCloseClick();
    QList<QPushButton*> hcodeButtons() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The menu's items carry their section and item numbers (item -1: a section's own row).
    static constexpr int kSectionRole = Qt::UserRole;
    static constexpr int kItemRole = Qt::UserRole + 1;

    void buildUi();
    QWidget* buildHeader();
    QWidget* buildMenu();
    QWidget* buildTodayPanel();
    QWidget* buildHcodePanel();
    void menuItemClicked(QTreeWidgetItem* item);
    // Opens the screen of a menu item, or nothing when it has no screen yet.
    void openScreen(const QString& formName);
    // Runs an action whose server errors reach the user as a message box.
    void guarded(const std::function<void()>& action);

    QWidget* hcodeList_ = nullptr;
    QVBoxLayout* hcodeLayout_ = nullptr;
    bool shown_ = false;
};
