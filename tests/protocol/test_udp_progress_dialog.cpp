#include "udpprogressdialog.h"

#include "udptestpeer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

using namespace vireloom;
using namespace vireloom::test;

namespace {

// Counts how often a widget was shown.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TestUdpProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dialog = std::make_unique<UdpProgressDialog>();
        m_dialog->installEventFilter(&m_shows);
        m_shows.shows = 0;
        Udp_SetProgressView(m_dialog.get());
    }
    void cleanup()
    {
        Udp_SetProgressView(nullptr);
        m_dialog.reset();
    }

    // A slow batch shows the window with its progress while it waits, and hides it at the end.
    void slowBatchShowsItsProgress()
    {
        UdpTestPeer peer("127.0.0.5");
        peer.reply(withNul("<OK>"));
        peer.replyAfter(std::chrono::milliseconds(3 * UdpProgressDialog::kShowDelayMs), withNul("<OK>"));
        bool visibleDuringWait = false;
        int valueDuringWait = -1;
        QTimer::singleShot(2 * UdpProgressDialog::kShowDelayMs, m_dialog.get(), [&] {
            visibleDuringWait = m_dialog->isVisible();
            valueDuringWait = m_dialog->findChild<QProgressBar*>()->value();
            const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
            if (!folder.isEmpty())
                m_dialog->grab().save(QDir(folder).filePath(QStringLiteral("udp_progress_dialog.png")));
        });
        UdpStringArray replies;
        QCOMPARE(Udp_Progress(peer.addressText(), UdpStringArray{"<41 0 65 0>", "<35 131 0 1>"}, replies, 20000), 1);
        QVERIFY(visibleDuringWait);
        QCOMPARE(valueDuringWait, 1);
        QVERIFY(!m_dialog->isVisible());
        const QStringList texts = [&] {
            QStringList all;
            for (const QLabel* label : m_dialog->findChildren<QLabel*>())
                all << label->text();
            return all;
        }();
        QVERIFY(texts.join(QLatin1Char('\n')).contains(QString::fromStdString(peer.addressText())));
    }

    // A call that is answered at once, or fails at once, never flashes the window.
    void quickCallsNeverShowIt()
    {
        UdpTestPeer peer("127.0.0.5");
        peer.reply(withNul("<OK>"));
        std::string reply;
        QCOMPARE(Udp_ProgressRetry(peer.addressText(), "<17>", reply, 20000, 3), 1);
        QCOMPARE(Udp_Progress(QStringLiteral("127.0.0.5:").toStdString(), "<17>", reply, 20000), 0);
        // Past the delay the window would have needed to appear after a forgotten start.
        QTest::qWait(UdpProgressDialog::kShowDelayMs + 100);
        QCOMPARE(m_shows.shows, 0);
    }

    // Offered by a caller that may stop, Cancel shows, takes the click during the wait and ends
    // the call at once; withdrawn, it is gone and Esc does not hide the window.
    void cancelEndsTheWaitWhereItIsOffered()
    {
        UdpTestPeer peer("127.0.0.5");
        peer.setDefaultReply(std::nullopt);
        auto* cancel = m_dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"));
        QVERIFY(cancel != nullptr);
        Udp_AllowCancel(true);
        bool tookInput = false;
        QTimer::singleShot(2 * UdpProgressDialog::kShowDelayMs, m_dialog.get(), [&] {
            tookInput = m_dialog->takesInput() && cancel->isVisible();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QElapsedTimer running;
        running.start();
        std::string reply;
        QCOMPARE(Udp_ProgressRetry(peer.addressText(), "<19>", reply, 48000, 3), 0);
        QVERIFY(running.elapsed() < 4800);
        QVERIFY(tookInput);
        QVERIFY(Udp_Cancelled());
        QCOMPARE(peer.received().size(), size_t{1});
        QVERIFY(!m_dialog->isVisible());

        Udp_AllowCancel(false);
        QVERIFY(!Udp_Cancelled());
        bool stillShown = false;
        QTimer::singleShot(2 * UdpProgressDialog::kShowDelayMs, m_dialog.get(), [&] {
            QVERIFY(!cancel->isVisible() && !m_dialog->takesInput());
            m_dialog->reject();
            stillShown = m_dialog->isVisible();
        });
        QCOMPARE(Udp_Progress(peer.addressText(), "<17>", reply, 8000), 0);
        QVERIFY(stillShown);
    }

private:
    std::unique_ptr<UdpProgressDialog> m_dialog;
    ShowCounter m_shows;
};

QTEST_MAIN(TestUdpProgressDialog)
#include "test_udp_progress_dialog.moc"
