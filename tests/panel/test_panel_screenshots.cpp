// Pictures of the Control Panel, the splash and the about box for a person to look at, and the
// splash's own texts.
#include <QDir>
#include <QLabel>
#include <QTest>

#include "panel/dlgabout.h"
#include "panel/splashwnd.h"
#include "panelfixture.h"

using vireloom::SplashWnd;

namespace {
// Uses the folder named by the environment variable, or the current one when it is unset or empty.
// The folder is created if needed, and one that already exists is fine.
QString screenshotPath(const QString& name)
{
    QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// False when nothing could be drawn or the file could not be written. The ending of the name
// selects the picture format.
bool saveShot(QWidget& widget, const QString& name)
{
    const QPixmap shot = widget.grab();
    return !shot.isNull() && shot.save(screenshotPath(name));
}
} // namespace

class TestPanelScreenshots : public QObject {
    Q_OBJECT
private slots:
    void controlPanelInFullMode();
    void splash();
    void aboutBox();
};

void TestPanelScreenshots::controlPanelInFullMode()
{
    PanelFixture fixture(true, 3);
    QVERIFY(fixture.startAndFinish());
    fixture.panel->AppendEventLine(QStringLiteral("Monday, March 02, 2026 10:15 Vireloom started (instance = 00001A2B)."));
    fixture.panel->AppendEventLine(QStringLiteral("Monday, March 02, 2026 10:16 Web page published successfully."));
    // Handles the events still waiting, so that the two lines are in place before the window is
    // resized and drawn.
    QTest::qWait(0);
    // A fixed size keeps the pictures comparable from run to run.
    fixture.panel->resize(560, 600);
    QVERIFY(QTest::qWaitForWindowExposed(fixture.panel.get()));
    QVERIFY(saveShot(*fixture.panel, QStringLiteral("controlpanel.png")));
}

void TestPanelScreenshots::splash()
{
    SplashWnd splash;
    splash.Show();
    // The wait gives the window system time to bring the window up before it is measured, clicked
    // and drawn.
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QCOMPARE(splash.size(), QSize(444, 227));
    QCOMPARE(splash.windowTitle(), QStringLiteral("Vireloom (07.2006)"));
    // value() gives an empty string for a line that does not exist, so a shorter list fails the
    // comparison instead of stopping the program.
    QCOMPARE(splash.lines().value(0), QStringLiteral("Vireloom Version 21.07.06 (July 2006)"));
    QVERIFY(splash.lines().value(2).contains(QStringLiteral("www.vireloom.example")));
    // The splash has no behaviour of its own: a click leaves it up.
    QTest::mouseClick(&splash, Qt::LeftButton);
    QVERIFY(splash.isVisible());
    QVERIFY(saveShot(splash, QStringLiteral("splash.png")));
}

void TestPanelScreenshots::aboutBox()
{
    vireloom::DlgAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("About Vireloom"));
    // The about box writes the year with four digits, "21.07.2006", where the splash has
    // "21.07.06".
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("versionText"))->text(), QStringLiteral("Version : 21.07.2006"));
    QVERIFY(saveShot(about, QStringLiteral("about.png")));
}

QTEST_MAIN(TestPanelScreenshots)
#include "test_panel_screenshots.moc"
