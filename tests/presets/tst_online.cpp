// The online presets against a local HTTP server the test runs: the menu of
// brands, models and presets in each language, the check marks, downloads
// into the Documents folder, a failed download and a hostile file name, a
// list asked again after a failure, compressed replies and a name swapped
// for a link while downloads run.

#include "device/globaldata.h"
#include "device/identity.h"
#include "device/settingsnames.h"
#include "emulatedlink.h"
#include "filesizelimit.h"
#include "presets/checknetworkonline.h"
#include "presets/model/onlinepresets.h"
#include "presets/model/presetfileinfo.h"
#include "presets/model/scrambler.h"
#include "presets/pg_online.h"
#include "shelltest.h"
#include "slowmachine.h"
#include "testmain.h"
#include "teststate.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Answers GET requests on 127.0.0.1 from a table of paths.
class LocalHttpServer : public QObject
{
public:
    struct Reply
    {
        int status;
        QByteArray body;
        qint64 length = -1; // the Content-Length it names; -1: the body's
        bool hold = false; // the connection stays open after the body
        bool silent = false; // no answer at all, the connection left open
        int trickleMs = 0; // the body one byte at a time, this far apart
        QByteArray encoding {}; // the Content-Encoding it names; empty: none
    };
    LocalHttpServer()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QHash<QString, Reply> replies;
    // Answers to the first requests of a path, one each, before its reply.
    QHash<QString, QList<Reply>> firstReplies;
    QStringList requested;

private:
    void answer(QTcpSocket *s)
    {
        const QByteArray head = s->readAll();
        const QString path = QString::fromLatin1(head.split(' ').value(1));
        requested << path;
        QList<Reply> &first = firstReplies[path];
        const Reply r
            = first.isEmpty() ? replies.value(path, Reply { 404, "missing" }) : first.takeFirst();
        if (r.silent)
            return;
        const qint64 length = r.length < 0 ? r.body.size() : r.length;
        const QByteArray encoding
            = r.encoding.isEmpty() ? QByteArray() : "\r\nContent-Encoding: " + r.encoding;
        s->write("HTTP/1.1 " + QByteArray::number(r.status)
            + " X\r\nContent-Length: " + QByteArray::number(length) + encoding
            + "\r\nConnection: close\r\n\r\n" + (r.trickleMs ? QByteArray() : r.body));
        if (r.trickleMs)
            trickle(s, r.body, r.trickleMs);
        else if (!r.hold)
            s->disconnectFromHost();
    }
    // Sends the body a byte at a time for as long as the client listens.
    void trickle(QTcpSocket *s, const QByteArray &body, int everyMs)
    {
        auto *timer = new QTimer(s);
        connect(timer, &QTimer::timeout, s, [s, timer, body, sent = 0]() mutable {
            if (sent == body.size() || s->state() != QAbstractSocket::ConnectedState) {
                timer->stop();
                return;
            }
            s->write(body.mid(sent++, 1));
        });
        timer->start(everyMs);
    }
    QTcpServer server;
};

QJsonObject preset(
    const QString &title, const QString &titleEn, const QString &file, const QString &url)
{
    return { { "title", title }, { "title_en", titleEn }, { "filename", file },
        { "downurl", url } };
}

QJsonObject model(const QString &cn, const QString &en, const QJsonArray &presets)
{
    return { { "car_model", cn }, { "car_model_en", en }, { "child_list", presets } };
}

// Titles of a menu's entries, submenus as "title>" followed by their own.
QStringList tree(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions()) {
        if (a->menu())
            out << a->text() + ">" + tree(a->menu()).join(",") + "<";
        else
            out << a->text() + (a->isChecked() ? "*" : "");
    }
    return out;
}

// Deflate's bit stream: values go in from their least significant bit on, a
// Huffman code from its most significant bit on.
class DeflateBits
{
public:
    void value(quint32 v, int count)
    {
        for (int i = 0; i < count; ++i)
            bit((v >> i) & 1);
    }
    void code(quint32 c, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            bit((c >> i) & 1);
    }
    QByteArray bytes() const { return used ? out + char(partial) : out; }

private:
    void bit(quint32 b)
    {
        partial |= b << used;
        if (++used == 8) {
            out += char(partial);
            partial = 0;
            used = 0;
        }
    }
    QByteArray out;
    quint32 partial = 0;
    int used = 0;
};

// A gzip body of 1 + 258 × matches bytes of '{', a thousand times smaller
// than what it inflates to: one block of its own codes, in which '{' is
// written once and every match is the longest (258 bytes at distance 1) in
// two bits.
QByteArray gzipOfBraces(qint64 matches)
{
    constexpr quint32 brace = '{';
    DeflateBits d;
    d.value(1, 1); // the last block
    d.value(2, 2); // with codes of its own
    d.value(286 - 257, 5); // literal/length codes 0 to 285
    d.value(1 - 1, 5); // one distance code
    d.value(18 - 4, 4); // code-length code lengths given
    // In their order 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1: 18 has a
    // one-bit code ("0"), 1 and 2 two-bit codes ("10" and "11").
    for (int length : { 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2 })
        d.value(quint32(length), 3);
    const auto zeros = [&d](quint32 count) { // code 18: 11 to 138 zero lengths
        d.code(0, 1);
        d.value(count - 11, 7);
    };
    const auto length = [&d](quint32 bits) { d.code(bits == 1 ? 2 : 3, 2); };
    zeros(brace); // no codes below '{'
    length(2); // '{': "10"
    zeros(256 - brace - 1);
    length(2); // end of block: "11"
    zeros(285 - 257);
    length(1); // length 258: "0"
    length(1); // distance 1: "0"
    d.code(2, 2); // '{'
    for (qint64 i = 0; i < matches; ++i)
        d.code(0, 2); // length 258, distance 1
    d.code(3, 2); // end of block

    const qint64 size = 1 + 258 * matches;
    quint32 table[256];
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (qint64 i = 0; i < size; ++i)
        crc = table[(crc ^ brace) & 0xFF] ^ (crc >> 8);
    crc ^= 0xFFFFFFFFu;
    QByteArray body("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    body += d.bytes();
    for (quint32 word : { crc, quint32(size) })
        for (int i = 0; i < 4; ++i)
            body += char((word >> (8 * i)) & 0xFF);
    return body;
}

// How far the peak resident memory may rise while a compressed list and
// download are received as they are sent (a few hundred KiB each, copied a
// few times on the way, with the sanitizer's share): a few MB, where their
// inflation would take hundreds.
constexpr qint64 peakGrowthLimitKb = 16 * 1024;

// A line of the process's status such as "VmHWM:   61234 kB", in kB.
qint64 statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the process's peak resident memory afresh from what it holds now.
bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

Q_DECLARE_METATYPE(LocalHttpServer::Reply)

class TestOnline : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        prepareShellTest();
        QSettings settings(settingsOrganisation, settingsAppSetting);
        settings.setValue(keyOnlineServiceBase, http.base());
        // A host that never answers keeps the probe reporting down.
        settings.setValue(keyOnlineCheckHost, onlineCheckHost);
        documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QDir(documents).removeRecursively();

        const QString url = http.base() + "/down-5-";
        const QJsonArray brands {
            QJsonObject { { "carbrand", QString::fromUtf8("奥迪") }, { "carbrand_en", "Audi" },
                { "child",
                    QJsonArray {
                        model("none", "none",
                            { preset(QString::fromUtf8("摇滚"), "Rock", "rock.jsah", url + "17") }),
                        model(QString::fromUtf8("A4"), "none",
                            { preset(QString::fromUtf8("爵士"), "null", "jazz.jsah", url + "18"),
                                preset(QString::fromUtf8("人声"), "", "voice.jsah", url + "x") }),
                        model(QString::fromUtf8("甲"), "A6", {}),
                    } } },
            QJsonObject { { "carbrand", QString::fromUtf8("宝马") }, { "carbrand_en", "BMW" } },
        };
        http.replies.insert(
            onlineListPath, { 200, QJsonDocument(QJsonObject { { "data", brands } }).toJson() });
        resetTestState();
        presetFile = PresetFileInfo().encode(false);
    }
    void init()
    {
        resetTestState();
        uiLanguage = LanguageChinese;
        http.requested.clear();
        http.firstReplies.clear();
    }

    void menuInEachLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("Chinese") << int(LanguageChinese)
                                 << QStringList { QString::fromUtf8(
                                                      "奥迪>摇滚,A4>爵士,人声<,甲><<"),
                                        QString::fromUtf8("宝马><") };
        QTest::newRow("English") << int(LanguageEnglish)
                                 << QStringList {
                                        QString::fromUtf8("Audi>Rock,A4>爵士,人声<,A6><<"), "BMW><"
                                    };
        QTest::newRow("Japanese") << int(LanguageJapanese)
                                  << QStringList {
                                         QString::fromUtf8("Audi>Rock,A4>爵士,人声<,A6><<"), "BMW><"
                                     };
    }
    void menuInEachLanguage()
    {
        QFETCH(int, language);
        QFETCH(QStringList, menu);
        PG_Online button;
        button.Slot_Check_Network(true);
        QVERIFY(waitFor([&] { return button.menu() != nullptr; }));
        QCOMPARE(tree(button.menu()),
            QStringList({ QString::fromUtf8("奥迪>摇滚,A4>爵士,人声<,甲><<"),
                QString::fromUtf8("宝马><") }));
        // A language change rebuilds from the stored list, without a request.
        uiLanguage = language;
        button.buildMenu();
        QCOMPARE(tree(button.menu()), menu);
        QCOMPARE(http.requested.count(onlineListPath), http.requested.size());
        // The list is fetched again only when the network comes back, once.
        const int fetched = http.requested.size();
        button.Slot_Check_Network(false);
        button.Slot_Check_Network(true);
        button.Slot_Check_Network(true);
        QVERIFY(waitFor([&] { return http.requested.size() > fetched; }));
        QTest::qWait(100);
        QCOMPARE(http.requested.size(), fetched + 1);
    }

    void checkMarks_data()
    {
        QTest::addColumn<int>("applied");
        QTest::addColumn<QString>("audi");
        QTest::newRow("preset 18 applied")
            << 18 << QString::fromUtf8("奥迪>摇滚,A4>爵士*,人声<,甲><<");
        QTest::newRow("preset 17 applied")
            << 17 << QString::fromUtf8("奥迪>摇滚*,A4>爵士,人声<,甲><<");
        QTest::newRow("none applied") << 0 << QString::fromUtf8("奥迪>摇滚,A4>爵士,人声<,甲><<");
    }
    void checkMarks()
    {
        QFETCH(int, applied);
        QFETCH(QString, audi);
        PG_Online button;
        button.Slot_Check_Network(true);
        QVERIFY(waitFor([&] { return button.menu() != nullptr; }));
        systemBlock.onlinePresetId = quint16(applied);
        QStringList shown;
        QTimer::singleShot(50, button.menu(), [&] {
            shown = tree(button.menu());
            button.menu()->close();
        });
        button.popupmenu();
        QCOMPARE(shown.value(0), audi);
    }

    // A list request that failed or went quiet (for the inactivity limit,
    // shortened here) is asked again at the next positive probe, and the
    // menu comes; one whose reply came whole, usable or not, is not asked
    // again while the network stays up. No probe asks while one runs.
    void listAskedAgainAfterAFailure_data()
    {
        QTest::addColumn<LocalHttpServer::Reply>("first");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("no answer until the time-out")
            << LocalHttpServer::Reply { 200, QByteArray(), -1, false, true } << true;
        QTest::newRow("headers, then nothing")
            << LocalHttpServer::Reply { 200, "{", 1000, true } << true;
        QTest::newRow("the connection closed in the middle of the body")
            << LocalHttpServer::Reply { 200, "{\"data\":", 1000 } << true;
        QTest::newRow("a server error") << LocalHttpServer::Reply { 503, "busy" } << true;
        QTest::newRow("a body that is no list")
            << LocalHttpServer::Reply { 200, "<html>log in first</html>" } << false;
        QTest::newRow("a list above the cap")
            << LocalHttpServer::Reply { 200, QByteArray(int(onlineListCap) + 1000, ' ') } << false;
    }
    void listAskedAgainAfterAFailure()
    {
        QFETCH(LocalHttpServer::Reply, first);
        QFETCH(bool, askedAgain);
        http.firstReplies[onlineListPath] = { first };
        PG_Online button;
        stopProbe(button);
        const int defaultStallMs = button.downloadStallMs;
        button.downloadStallMs = 300;
        button.Slot_Check_Network(true);
        QPointer<QNetworkReply> list = button.findChild<QNetworkReply *>();
        QVERIFY(list);
        button.Slot_Check_Network(true);
        QCOMPARE(button.findChildren<QNetworkReply *>().size(), 1);
        QVERIFY(waitFor([&] { return list.isNull(); }));
        QCOMPARE(button.menu(), nullptr);
        // The next positive probe; its list, answered, must not meet the
        // short time-out on a loaded machine.
        button.downloadStallMs = defaultStallMs;
        button.Slot_Check_Network(true);
        QCOMPARE(button.findChild<QNetworkReply *>() != nullptr, askedAgain);
        if (askedAgain) {
            QVERIFY(waitFor([&] { return button.menu() != nullptr; }));
            QCOMPARE(tree(button.menu()).size(), 2);
        }
        QCOMPARE(http.requested.count(onlineListPath), askedAgain ? 2 : 1);
    }

    void noBrandsNoMenu()
    {
        PG_Online button;
        MessageCatcher catcher;
        button.popupmenu();
        QCOMPARE(catcher.texts, QStringList { QString::fromUtf8("暂无在线音效数据") });
    }

    void downloads_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("stored"); // empty: no file expected
        QTest::addColumn<bool>("over");
        QTest::newRow("stored under its name") << "rock.jsah"
                                               << "/down-5-17" << 200 << "rock.jsah" << true;
        QTest::newRow("hostile name stays in the folder")
            << "../../evil.jsah"
            << "/down-5-17" << 200 << "evil.jsah" << true;
        QTest::newRow("back-slashed name") << "a\\b\\c.jsah"
                                           << "/down-5-17" << 200 << "c.jsah" << true;
        QTest::newRow("dot-dot refused") << ".."
                                         << "/down-5-17" << 200 << "" << false;
        // What the list's parser makes of a backslash before byte 0xFE: a
        // lone surrogate in front of a newline and a control character.
        QTest::newRow("escape before a broken byte")
            << QJsonDocument::fromJson("{\"f\":\"a\\\xFE\\n\x01z.jsah\"}")
                   .object()
                   .value("f")
                   .toString()
            << "/down-5-17" << 200 << QString::fromUtf16(u"a\xd7bfz.jsah") << true;
        QTest::newRow("not found") << "gone.jsah"
                                   << "/nothing-5-1" << 404 << "" << false;
    }
    void downloads()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, stored);
        QFETCH(bool, over);
        http.replies.insert("/down-5-17", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        QAction action;
        action.setData(presetActionData("Rock", fileName, http.base() + path));
        button.Slot_PG_Map_Changed(&action);
        QVERIFY(waitFor([&] { return done.size() + failed.size() == 1; }));
        QCOMPARE(done.size(), over ? 1 : 0);
        // Nothing lands outside the Documents folder.
        QVERIFY(!QFile::exists(documents + "/../evil.jsah"));
        QVERIFY(!QFile::exists(documents + "/../../evil.jsah"));
        if (!over)
            return;
        const QString file = documents + "/" + stored;
        QCOMPARE(done.first().at(0).toString(), QStringLiteral("Rock"));
        QCOMPARE(done.first().at(1).toString(), file);
        QCOMPARE(done.first().at(2).toInt(), 17);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), presetFile);
        QCOMPARE(status, 200);
    }

    // A full disk: the download fails and the file of that name stays as it
    // was, for a disk with no room at all as for one that takes half the file.
    void fullDiskKeepsTheExistingFile_data()
    {
        QTest::addColumn<bool>("half");
        QTest::newRow("no room") << false;
        QTest::newRow("room for half the file") << true;
    }
    void fullDiskKeepsTheExistingFile()
    {
        QFETCH(bool, half);
        QVERIFY(putDocument("full.jsah", "old content"));
        QFile old(documents + "/full.jsah");
        http.replies.insert("/full-5-4", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        QAction action;
        action.setData(presetActionData("Full", "full.jsah", http.base() + "/full-5-4"));
        {
            FileSizeLimit noRoom(half ? rlim_t(presetFile.size() / 2) : 0);
            QVERIFY(noRoom.active());
            button.Slot_PG_Map_Changed(&action);
            QVERIFY(waitFor([&] { return done.size() + failed.size() > 0; }));
        }
        QCOMPARE(done.size(), 0);
        QCOMPARE(failed.size(), 1);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));
        // Nothing of the failed download is left in the folder.
        QCOMPARE(
            QDir(documents).entryList(QStringList { "full.jsah*" }, QDir::Files | QDir::Hidden),
            QStringList { "full.jsah" });
    }

    // Only preset files are written: a name of any other file, or of a
    // built-in scene's copy, is refused before anything is fetched.
    void downloadLeavesOtherFilesAlone_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("a text file") << "existing.txt";
        QTest::newRow("a shell start-up file") << ".bashrc";
        QTest::newRow("a single-scene file") << "scene.jssh";
        QTest::newRow("only the extension") << ".jsah";
        QTest::newRow("a built-in scene's copy") << "KV_Custom_FactoryDefaultData_20220804.jsah";
        QTest::newRow("a built-in scene's copy in other letters")
            << "kv_twoway_factorydefaultdata_20220804.jsah";
    }
    void downloadLeavesOtherFilesAlone()
    {
        QFETCH(QString, fileName);
        QVERIFY(putDocument(fileName, "the user's own"));
        QFile mine(documents + "/" + fileName);
        http.replies.insert("/down-5-17", { 200, "preset bytes" });
        PG_Online button;
        QSignalSpy failed(&button, &PG_Online::downfail);
        QAction action;
        action.setData(presetActionData("Rock", fileName, http.base() + "/down-5-17"));
        button.Slot_PG_Map_Changed(&action);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!button.downloading());
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("the user's own"));
        QVERIFY(mine.remove());
    }

    void downloadNames_data()
    {
        QTest::addColumn<QString>("serviceName");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("plain") << "rock.jsah"
                               << "rock.jsah";
        QTest::newRow("controls and DEL")
            << QString::fromUtf8("pre\x01set\x7f.jsah") << "preset.jsah";
        QTest::newRow("escape sequence and newline")
            << QString::fromUtf16(u"\x1b[2J\nx\x85.jsah") << "[2Jx.jsah";
        QTest::newRow("lone surrogates") << QString::fromUtf16(u"\xd800"
                                                               u"a\xdc00"
                                                               u"b\xd800.jsah")
                                         << "ab.jsah";
        QTest::newRow("a surrogate pair is a character")
            << QString::fromUtf16(u"\xd83c\xdfb5.jsah") << QString::fromUtf16(u"\xd83c\xdfb5.jsah");
        // Format characters are invisible, and the bidirectional ones make a
        // file manager show the name reversed or reordered.
        QTest::newRow("right-to-left override")
            << QString::fromUtf16(u"evil\x202Ehas.jsah") << "evilhas.jsah";
        QTest::newRow("marks and isolates") << QString::fromUtf16(u"\x200F"
                                                                  u"a\x200E"
                                                                  u"b\x2066"
                                                                  u"c\x2067"
                                                                  u"d\x2068"
                                                                  u"e\x2069.jsah")
                                            << "abcde.jsah";
        QTest::newRow("embeddings and pop") << QString::fromUtf16(u"\x202A"
                                                                  u"x\x202B"
                                                                  u"y\x202C.jsah")
                                            << "xy.jsah";
        QTest::newRow("byte order mark and zero width space") << QString::fromUtf16(u"\xFEFF"
                                                                                    u"a\x200B"
                                                                                    u"b.jsah")
                                                              << "ab.jsah";
        // They would break the name over lines where a file manager shows it.
        QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\x2028"
                                                                             u"b\x2029"
                                                                             u"c.jsah")
                                                       << "abc.jsah";
        QTest::newRow("extension after separators only")
            << QString::fromUtf16(u"\x2028\x2029.jsah") << QString();
        QTest::newRow("a format character beyond the first plane") << QString::fromUtf16(
            u"a\xDB40\xDC01"
            u"b.jsah") << "ab.jsah";
        QTest::newRow("extension after format characters only")
            << QString::fromUtf16(u"\x202E\x2066.jsah") << QString();
        QTest::newRow("letters of right-to-left scripts stay")
            << QString::fromUtf16(u"\x05E9\x05DC\x05D5\x05DD.jsah")
            << QString::fromUtf16(u"\x05E9\x05DC\x05D5\x05DD.jsah");
        QTest::newRow("folder") << "folder/" << QString();
        QTest::newRow("dot") << "." << QString();
        QTest::newRow("extension after controls only") << "\x01\x02.jsah" << QString();
        // A leading dot hides the file; spaces at either end cannot be seen.
        QTest::newRow("a leading dot") << ".hidden.jsah"
                                       << "hidden.jsah";
        QTest::newRow("leading dots and spaces") << ". .. x.jsah"
                                                 << "x.jsah";
        QTest::newRow("a leading space") << " rock.jsah"
                                         << "rock.jsah";
        QTest::newRow("a trailing space") << "rock.jsah  "
                                          << "rock.jsah";
        QTest::newRow("a dot that leads once a format character is gone")
            << QString::fromUtf16(u"\x200B.x.jsah") << "x.jsah";
        QTest::newRow("a space inside stays") << "rock mix.jsah"
                                              << "rock mix.jsah";
        // Other space characters look like a space and are not one.
        QTest::newRow("no-break space")
            << QString::fromUtf16(u"rock\x00A0mix.jsah") << "rock mix.jsah";
        QTest::newRow("ideographic space") << QString::fromUtf16(u"\x6447\x3000\x6EDA.jsah")
                                           << QString::fromUtf16(u"\x6447 \x6EDA.jsah");
        QTest::newRow("ogham space mark") << QString::fromUtf16(u"a\x1680"
                                                                u"b.jsah")
                                          << "a b.jsah";
        QTest::newRow("the other space separators") << QString::fromUtf16(u"a\x2000"
                                                                          u"b\x2007"
                                                                          u"c\x200A"
                                                                          u"d\x202F"
                                                                          u"e\x205F"
                                                                          u"f.jsah")
                                                    << "a b c d e f.jsah";
        QTest::newRow("a leading no-break space")
            << QString::fromUtf16(u"\x00A0\x3000rock.jsah") << "rock.jsah";
        QTest::newRow("spaces and the extension only")
            << QString::fromUtf16(u"\x3000\x00A0.jsah") << QString();
        // A slash or backslash look-alike reads as a folder in a file dialog.
        const std::pair<const char *, char16_t> lookAlikes[] = {
            { "division slash", u'\x2215' },
            { "fraction slash", u'\x2044' },
            { "fullwidth solidus", u'\xFF0F' },
            { "big solidus", u'\x29F8' },
            { "box drawings diagonal", u'\x2571' },
            { "mathematical rising diagonal", u'\x27CB' },
            { "Kangxi radical slash", u'\x2F03' },
            { "Philippine single punctuation", u'\x1735' },
            { "set minus", u'\x2216' },
            { "reverse solidus operator", u'\x29F5' },
            { "big reverse solidus", u'\x29F9' },
            { "small reverse solidus", u'\xFE68' },
            { "fullwidth reverse solidus", u'\xFF3C' },
            { "box drawings reverse diagonal", u'\x2572' },
            { "mathematical falling diagonal", u'\x27CD' },
        };
        for (const auto &[what, lookAlike] : lookAlikes)
            QTest::newRow(what) << QStringLiteral("a") + QChar(lookAlike) + QStringLiteral("b.jsah")
                                << QString();
        // Letters stay, whatever stroke they are written with.
        QTest::newRow("katakana no and a CJK stroke")
            << QString::fromUtf16(u"\x30CE\x4E3F.jsah") << QString::fromUtf16(u"\x30CE\x4E3F.jsah");
    }
    void downloadNames()
    {
        QFETCH(QString, serviceName);
        QFETCH(QString, stored);
        QCOMPARE(safeDownloadName(serviceName), stored);
    }

    // A name the file system's encoding cannot hold is refused, not stored
    // under another one.
    void nameTheFileSystemCannotHold()
    {
        QTextCodec *const locale = QTextCodec::codecForLocale();
        QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
        const QString chinese = safeDownloadName(QString::fromUtf8("摇滚.jsah"));
        const QString latin = safeDownloadName(QString::fromUtf8("café.jsah"));
        QTextCodec::setCodecForLocale(locale);
        QCOMPARE(chinese, QString());
        QCOMPARE(latin, QString::fromUtf8("café.jsah"));
    }

    // The preset id is the URL's third "-"-separated part also when more
    // parts follow; only the check mark needs exactly three.
    void downloadIdFromTheThirdPart()
    {
        http.replies.insert("/down-5-42-hq", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QAction action;
        const QString data = presetActionData("Rock", "rock.jsah", http.base() + "/down-5-42-hq");
        action.setData(data);
        button.Slot_PG_Map_Changed(&action);
        QVERIFY(done.wait(slowMachineLimitMs));
        QCOMPARE(done.first().at(2).toInt(), 42);
        bool applies = true;
        QVERIFY(!presetChecked(data, 42, &applies));
        QVERIFY(!applies);
    }

    void failedDownloadKeepsTheExistingFile()
    {
        QVERIFY(putDocument("kept.jsah", "old content"));
        QFile old(documents + "/kept.jsah");
        http.replies.insert("/kept-5-3", { 500, "server error page" });
        PG_Online button;
        QSignalSpy failed(&button, &PG_Online::downfail);
        QAction action;
        action.setData(presetActionData("Kept", "kept.jsah", http.base() + "/kept-5-3"));
        button.Slot_PG_Map_Changed(&action);
        QVERIFY(failed.wait(slowMachineLimitMs));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old content"));
    }

    // Only a reply that is an all-presets file the loader takes replaces
    // the file of that name. The body is read off the GUI thread: when the
    // reply's own handling has returned, the download has not ended and a
    // new choice is still not taken; the verdict comes later, and then the
    // next choice is taken.
    void onlyALoadableFileIsStored_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        resetTestState();
        QTest::newRow("no body") << QByteArray() << false;
        QTest::newRow("not a preset file") << QByteArray("<html>maintenance</html>") << false;
        QTest::newRow("a JSON object that is no preset file")
            << scrambleBlocks("{\"data\":[1,2]}", presetBlockLength) << false;
        QTest::newRow("a single scene") << PresetFileInfo().encode(true) << false;
        QTest::newRow("an all-presets file") << PresetFileInfo().encode(false) << true;
    }
    void onlyALoadableFileIsStored()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        QVERIFY(putDocument("body.jsah", "old content"));
        http.replies.insert("/body-5-8", { 200, body });
        http.replies.insert("/down-5-17", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        choose(button, "body.jsah", "/body-5-8");
        QNetworkReply *reply = button.findChild<QNetworkReply *>();
        QVERIFY(reply);
        QCOMPARE(reply->url().path(), QStringLiteral("/body-5-8"));
        std::optional<int> endsAtFinish;
        bool downloadingAtFinish = false;
        // Connected after the page's own handling, so it runs when that has returned.
        connect(reply, &QNetworkReply::finished, this, [&] {
            endsAtFinish = done.size() + failed.size();
            downloadingAtFinish = button.downloading();
            choose(button, "other.jsah", "/down-5-17");
        });
        QTest::ignoreMessage(QtWarningMsg, "online preset chosen while a download runs; ignored");
        QVERIFY(waitFor([&] { return done.size() + failed.size() > 0; }, slowMachineLimitMs));
        QCOMPARE(endsAtFinish, std::optional<int>(0));
        QVERIFY(downloadingAtFinish);
        QVERIFY(!button.downloading());
        QCOMPARE(done.size(), stored ? 1 : 0);
        QCOMPARE(documentText("body.jsah"), stored ? body : QByteArray("old content"));
        QCOMPARE(
            QDir(documents).entryList(QStringList { "body.jsah*" }, QDir::Files | QDir::Hidden),
            QStringList { "body.jsah" });
        QVERIFY(!http.requested.contains("/down-5-17"));
        QVERIFY(!QFile::exists(documents + "/other.jsah"));
        QFile::remove(documents + "/next.jsah");
        choose(button, "next.jsah", "/down-5-17");
        QVERIFY(waitFor([&] { return done.size() + failed.size() > 1; }, slowMachineLimitMs));
        QCOMPARE(done.size(), stored ? 2 : 1);
        QCOMPARE(documentText("next.jsah"), presetFile);
    }

    // A list and a download compressed a thousandfold, 256 KiB of gzip for
    // 258 MiB of '{': neither is inflated, so the process's peak memory
    // stays within a few MB of where it was; no menu comes of the list and
    // nothing is stored of the download.
    void compressedRepliesAreNotInflated()
    {
        LocalHttpServer::Reply gzipped { 200, gzipOfBraces(1 << 20) };
        gzipped.encoding = "gzip";
        http.replies.insert("/down-5-17", { 200, presetFile });
        // A list and a download first, so that what the network's first use
        // keeps for good is held before the peak starts afresh.
        {
            PG_Online first;
            QSignalSpy done(&first, &PG_Online::downloadOver);
            first.Slot_Check_Network(true);
            QVERIFY(waitFor([&] { return first.menu() != nullptr; }));
            choose(first, "first.jsah", "/down-5-17");
            QVERIFY(done.wait(slowMachineLimitMs));
        }
        http.firstReplies[onlineListPath] = { gzipped };
        http.replies.insert("/bomb-5-21", gzipped);
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        QVERIFY(resetPeakMemory());
        const qint64 startKb = statusKb("VmRSS:");
        QVERIFY(startKb > 0);
        button.Slot_Check_Network(true);
        QPointer<QNetworkReply> list = button.findChild<QNetworkReply *>();
        QVERIFY(list);
        QVERIFY(waitFor([&] { return list.isNull(); }));
        choose(button, "bomb.jsah", "/bomb-5-21");
        QVERIFY(waitFor([&] { return done.size() + failed.size() > 0; }));
        const qint64 growthKb = statusKb("VmHWM:") - startKb;
        qInfo() << "peak memory above the start:" << growthKb << "kB";
        QVERIFY2(growthKb < peakGrowthLimitKb, qPrintable(QString::number(growthKb)));
        QCOMPARE(button.menu(), nullptr);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!QFile::exists(documents + "/bomb.jsah"));
        QCOMPARE(http.requested.count("/bomb-5-21"), 1);
    }

    // A body that cannot be a preset file is refused by its first bytes,
    // before it is parsed whole; one the loader takes passes every check.
    void bodyRefusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("refusal");
        resetTestState();
        const QByteArray file = PresetFileInfo().encode(false);
        const QByteArray text = scrambleBlocks(file, presetBlockLength);
        const QByteArray bom = "\xEF\xBB\xBF";
        const auto scrambled
            = [](const QByteArray &plain) { return scrambleBlocks(plain, presetBlockLength); };
        QTest::newRow("no body") << QByteArray() << int(DownloadRefusal::NotJsonObject);
        QTest::newRow("a web page")
            << QByteArray("<html>maintenance</html>") << int(DownloadRefusal::NotJsonObject);
        QTest::newRow("a large body of other bytes, below the cap") << QByteArray(
            int(onlinePresetFileCap) - 100, 'x') << int(DownloadRefusal::NotJsonObject);
        QTest::newRow("a scrambled array")
            << scrambled("[1,2]") << int(DownloadRefusal::NotJsonObject);
        QTest::newRow("white space only, past the first block") << scrambled(
            QByteArray(presetBlockLength + 100, ' ')) << int(DownloadRefusal::NotJsonObject);
        QTest::newRow("a byte order mark after white space")
            << scrambled(" " + bom + "{}") << int(DownloadRefusal::NotJsonObject);
        // Its first byte is the same scrambled: only the whole reading refuses it.
        QTest::newRow("an object not scrambled")
            << QByteArray("{\"data\":[1,2]}") << int(DownloadRefusal::NotPresetFile);
        QTest::newRow("another object")
            << scrambled(" \t\r\n{\"data\":[]}") << int(DownloadRefusal::NotPresetFile);
        QTest::newRow("an object after white space past the first block") << scrambled(
            QByteArray(presetBlockLength + 100, ' ') + "{}") << int(DownloadRefusal::NotPresetFile);
        QTest::newRow("a single scene")
            << PresetFileInfo().encode(true) << int(DownloadRefusal::NotPresetFile);
        QTest::newRow("a cut all-presets file")
            << file.left(file.size() / 2) << int(DownloadRefusal::NotPresetFile);
        QTest::newRow("an all-presets file") << file << int(DownloadRefusal::None);
        QTest::newRow("an all-presets file after a byte order mark and white space")
            << scrambled(bom + " \n" + text) << int(DownloadRefusal::None);
        QTest::newRow("above the cap")
            << QByteArray(int(onlinePresetFileCap) + 1, ' ') << int(DownloadRefusal::TooLarge);
    }
    void bodyRefusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, refusal);
        QCOMPARE(int(downloadRefusal(body)), refusal);
    }

    // The page closed while a body is checked: the page waits for the check,
    // its verdict is dropped with the page, nothing is reported and the file
    // of that name stays as it was.
    void pageClosedDuringTheBodyCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        resetTestState();
        QTest::newRow("a JSON object that is no preset file")
            << scrambleBlocks("{\"data\":[1,2]}", presetBlockLength);
        QTest::newRow("an all-presets file") << PresetFileInfo().encode(false);
    }
    void pageClosedDuringTheBodyCheck()
    {
        QFETCH(QByteArray, body);
        QVERIFY(putDocument("closed.jsah", "old content"));
        http.replies.insert("/closed-5-13", { 200, body });
        // Made before the page, so that they outlive its wait for the check;
        // a check held for ever would hold that wait.
        QSemaphore entered, proceed;
        auto button = std::make_unique<PG_Online>();
        button->bodyCheck = [&](const QByteArray &b) {
            entered.release();
            proceed.tryAcquire(1, slowMachineLimitMs);
            return downloadRefusal(b);
        };
        QSignalSpy done(button.get(), &PG_Online::downloadOver);
        QSignalSpy failed(button.get(), &PG_Online::downfail);
        choose(*button, "closed.jsah", "/closed-5-13");
        QVERIFY(waitFor([&] { return entered.available() > 0; }, slowMachineLimitMs));
        QVERIFY(button->downloading());
        // The page goes while the check runs on or its verdict waits.
        proceed.release();
        button.reset();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(done.size() + failed.size(), 0);
        QCOMPARE(documentText("closed.jsah"), QByteArray("old content"));
        QCOMPARE(
            QDir(documents).entryList(QStringList { "closed.jsah*" }, QDir::Files | QDir::Hidden),
            QStringList { "closed.jsah" });
    }

    // A download replaces only a regular file of that name or creates one:
    // whatever else holds the name is left as it is, and nothing outside the
    // Documents folder changes; nothing is fetched then.
    void downloadReplacesOnlyARegularFile_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("stored");
        QTest::newRow("nothing of that name") << int(NoEntry) << true;
        QTest::newRow("a regular file") << int(RegularFile) << true;
        QTest::newRow("a link to a file outside") << int(LinkOutside) << false;
        QTest::newRow("a link to a file in the folder") << int(LinkInside) << false;
        QTest::newRow("a link to nothing") << int(DanglingLink) << false;
        QTest::newRow("a folder") << int(Folder) << false;
        QTest::newRow("a named pipe") << int(NamedPipe) << false;
    }
    void downloadReplacesOnlyARegularFile()
    {
        QFETCH(int, entry);
        QFETCH(bool, stored);
        const QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideFile = outside.filePath("target.jsah");
        const QString missing = outside.filePath("missing.jsah");
        const QString name = documents + "/linked.jsah";
        QFile::remove(name);
        QDir(name).removeRecursively();
        QVERIFY(putDocument("inside.jsah", "inside"));
        QVERIFY(writeFile(outsideFile, "outside"));
        QFile target(outsideFile);
        switch (entry) {
        case RegularFile:
            QVERIFY(putDocument("linked.jsah", "old content"));
            break;
        case LinkOutside:
            QVERIFY(QFile::link(outsideFile, name));
            break;
        case LinkInside:
            QVERIFY(QFile::link(documents + "/inside.jsah", name));
            break;
        case DanglingLink:
            QVERIFY(QFile::link(missing, name));
            break;
        case Folder:
            QVERIFY(QDir().mkpath(name));
            break;
        case NamedPipe:
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
            break;
        }
        const QFileInfo before(name);
        http.replies.insert("/link-5-6", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        choose(button, "linked.jsah", "/link-5-6");
        QVERIFY(waitFor([&] { return done.size() + failed.size() > 0; }, slowMachineLimitMs));
        QCOMPARE(done.size(), stored ? 1 : 0);
        QCOMPARE(documentText("inside.jsah"), QByteArray("inside"));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("outside"));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(
            QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList { "target.jsah" });
        const QFileInfo after(name);
        if (stored) {
            QVERIFY(after.isFile() && !after.isSymLink());
            QCOMPARE(documentText("linked.jsah"), presetFile);
        } else {
            QVERIFY(!http.requested.contains("/link-5-6"));
            QCOMPARE(after.isSymLink(), before.isSymLink());
            QCOMPARE(after.symLinkTarget(), before.symLinkTarget());
            QCOMPARE(after.isDir(), before.isDir());
        }
        QCOMPARE(QDir(documents).entryList(QStringList { "linked.jsah*" },
                     QDir::AllEntries | QDir::System | QDir::Hidden),
            QStringList { "linked.jsah" });
        if (after.isDir() && !after.isSymLink())
            QVERIFY(QDir(name).removeRecursively());
        else
            QVERIFY(QFile::remove(name));
    }

    // A link put in place of the name while the download runs is replaced
    // by the file, not written through.
    void linkMadeDuringTheDownloadIsReplaced()
    {
        const QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideFile = outside.filePath("target.jsah");
        QVERIFY(writeFile(outsideFile, "outside"));
        QFile target(outsideFile);
        const QString name = documents + "/late.jsah";
        QFile::remove(name);
        http.replies.insert("/late-5-7", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        choose(button, "late.jsah", "/late-5-7");
        QVERIFY(button.downloading());
        QVERIFY(QFile::link(outsideFile, name));
        QVERIFY(done.wait(slowMachineLimitMs));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("outside"));
        QVERIFY(!QFileInfo(name).isSymLink());
        QCOMPARE(documentText("late.jsah"), presetFile);
        QVERIFY(QFile::remove(name));
    }

    // Another process of the user swaps the name between a file and a link
    // to a file outside, as fast as it can, while downloads run: whichever
    // the name is when a download looks at it, opens its file or puts it in
    // place, nothing is written through the link and nothing outside the
    // Documents folder changes, in every run.
    void linkSwappedInDuringDownloadsIsNeverFollowed()
    {
        const QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString outsideFile = outside.filePath("target.jsah");
        QVERIFY(writeFile(outsideFile, "outside"));
        const QString name = documents + "/race.jsah";
        QFile::remove(name);
        http.replies.insert("/race-5-11", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        std::atomic<bool> stop { false };
        std::atomic<int> swaps { 0 };
        const std::unique_ptr<QThread> swapper(QThread::create([&] {
            const QByteArray target = QFile::encodeName(name);
            const QByteArray link = QFile::encodeName(documents + "/swap-link");
            const QByteArray file = QFile::encodeName(documents + "/swap-file");
            const QByteArray pointsTo = QFile::encodeName(outsideFile);
            while (!stop) {
                if (::symlink(pointsTo.constData(), link.constData()) == 0)
                    ::rename(link.constData(), target.constData());
                const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                if (fd >= 0)
                    ::close(fd);
                ::rename(file.constData(), target.constData());
                ++swaps;
            }
        }));
        swapper->start();
        const auto stopSwapping = [&] {
            stop = true;
            swapper->wait();
        };
        // A failed check returns: the swapper stops then too.
        const auto stopOnReturn = qScopeGuard(stopSwapping);
        QVERIFY(waitFor([&] { return swaps > 0; }));
        constexpr int runs = 64;
        for (int run = 0; run < runs; ++run) {
            const int ended = done.size() + failed.size();
            choose(button, "race.jsah", "/race-5-11");
            QVERIFY(waitFor([&] { return done.size() + failed.size() > ended; }));
            QFile target(outsideFile);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), QByteArray("outside"));
            QCOMPARE(QDir(outside.path())
                         .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                QStringList { "target.jsah" });
        }
        stopSwapping();
        QCOMPARE(done.size() + failed.size(), runs);
        QCOMPARE(QDir(documents).entryList(
                     QStringList { "race.jsah*" }, QDir::AllEntries | QDir::System | QDir::Hidden),
            QStringList { "race.jsah" });
        for (const QString &left : { name, documents + "/swap-link", documents + "/swap-file" })
            QFile::remove(left);
    }

    // However a download ends early, the service gone quiet (for the stall
    // limit, shortened here), the reply cut in its middle, its file not
    // written or the reply still trickling at the overall limit, it ends
    // once, as failed, the old file of that name stays and the next choice
    // is taken.
    void interruptedDownloadFailsOnce_data()
    {
        QTest::addColumn<LocalHttpServer::Reply>("reply");
        QTest::addColumn<int>("stallMs"); // 0: the default
        QTest::addColumn<int>("limitMs"); // 0: the default
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("headers and one byte, then nothing")
            << LocalHttpServer::Reply { 200, "x", 100000, true } << 200 << 0 << false;
        QTest::newRow("no answer to the request")
            << LocalHttpServer::Reply { 200, QByteArray(), -1, false, true } << 200 << 0 << false;
        QTest::newRow("a reply larger than any preset file")
            << LocalHttpServer::Reply { 200, QByteArray(int(onlinePresetFileCap) + 300000, 'p') }
            << 0 << 0 << false;
        QTest::newRow("the connection closed in the middle of the body") << LocalHttpServer::Reply {
            200, presetFile.left(presetFile.size() / 2), presetFile.size()
        } << 0 << 0 << false;
        QTest::newRow("a write that fails")
            << LocalHttpServer::Reply { 200, presetFile } << 0 << 0 << true;
        // Each byte well inside the stall limit: only the overall limit (shortened here) ends it.
        QTest::newRow("a byte now and then") << LocalHttpServer::Reply { 200, presetFile, -1, false,
            false, 20 } << 0 << 300 << false;
    }
    void interruptedDownloadFailsOnce()
    {
        QFETCH(LocalHttpServer::Reply, reply);
        QFETCH(int, stallMs);
        QFETCH(int, limitMs);
        QFETCH(bool, diskFull);
        QVERIFY(putDocument("cut.jsah", "old content"));
        http.replies.insert("/cut-5-9", reply);
        http.replies.insert("/down-5-17", { 200, presetFile });
        PG_Online button;
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QSignalSpy failed(&button, &PG_Online::downfail);
        const int defaultStallMs = button.downloadStallMs;
        if (stallMs)
            button.downloadStallMs = stallMs;
        const int defaultLimitMs = button.downloadLimitMs;
        if (limitMs)
            button.downloadLimitMs = limitMs;
        std::optional<FileSizeLimit> noRoom;
        if (diskFull) {
            noRoom.emplace(0);
            QVERIFY(noRoom->active());
        }
        choose(button, "cut.jsah", "/cut-5-9");
        QVERIFY(button.downloading());
        QVERIFY(waitFor([&] { return done.size() + failed.size() > 0; }, slowMachineLimitMs));
        QVERIFY(!button.downloading());
        QTest::qWait(100);
        noRoom.reset();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(done.size(), 0);
        QCOMPARE(documentText("cut.jsah"), QByteArray("old content"));
        button.downloadStallMs = defaultStallMs;
        button.downloadLimitMs = defaultLimitMs;
        choose(button, "rock.jsah", "/down-5-17");
        QVERIFY(done.wait(slowMachineLimitMs));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(documentText("rock.jsah"), presetFile);
    }

    void refusedChoices()
    {
        PG_Online button;
        QSignalSpy failed(&button, &PG_Online::downfail);
        QSignalSpy done(&button, &PG_Online::downloadOver);
        QAction twoParts, localFile, first, second;
        twoParts.setData("Rock__MM__rock.jsah");
        localFile.setData(presetActionData("X", "x.jsah", "file:///etc/passwd"));
        button.Slot_PG_Map_Changed(&twoParts);
        button.Slot_PG_Map_Changed(&localFile);
        QCOMPARE(failed.size(), 2);
        // A second choice while a download runs is not taken.
        http.replies.insert("/down-5-17", { 200, presetFile });
        first.setData(presetActionData("One", "one.jsah", http.base() + "/down-5-17"));
        second.setData(presetActionData("Two", "two.jsah", http.base() + "/down-5-17"));
        button.Slot_PG_Map_Changed(&first);
        QVERIFY(button.downloading());
        button.Slot_PG_Map_Changed(&second);
        QVERIFY(done.wait(slowMachineLimitMs));
        QTest::qWait(100);
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.first().at(0).toString(), QStringLiteral("One"));
        QVERIFY(!QFile::exists(documents + "/two.jsah"));
    }

    void urlAndNameRules()
    {
        bool ok = false;
        QCOMPARE(presetIdFromUrl("http://h/down-5-42", &ok), 42);
        QVERIFY(ok);
        QCOMPARE(presetIdFromUrl("http://h/down-42", &ok), 0);
        QVERIFY(!ok);
        QCOMPARE(presetIdFromUrl("http://h/a-b-c-d", &ok), 0);
        QVERIFY(isFetchableUrl(QUrl("https://example.invalid/x")));
        QVERIFY(!isFetchableUrl(QUrl("ftp://example.invalid/x")));
        QVERIFY(!isFetchableUrl(QUrl("http:///x")));
        QVERIFY(CheckNetworkOnline::isReply("64 bytes from 10.0.0.1: icmp_seq=1 ttl=64 time=1 ms"));
        QVERIFY(CheckNetworkOnline::isReply("Reply from 10.0.0.1: bytes=32 time=1ms TTL=64"));
        QVERIFY(!CheckNetworkOnline::isReply("Request timed out. Ttl=?"));
    }

    void probeStopsPromptly()
    {
        CheckNetworkOnline probe(onlineCheckHost);
        QSignalSpy result(&probe, &CheckNetworkOnline::sig_netStatusChanged);
        probe.start();
        QVERIFY(result.wait(slowMachineLimitMs));
        QCOMPARE(result.first().at(0).toBool(), false); // no reply from a host that never resolves
        probe.stop();
        QVERIFY(probe.isFinished());
    }

    void probeOnlyWithAService()
    {
        QSettings settings(settingsOrganisation, settingsAppSetting);
        const QVariant base = settings.value(keyOnlineServiceBase);
        settings.remove(keyOnlineServiceBase);
        {
            PG_Online button;
            QVERIFY(!button.probe());
        }
        settings.setValue(keyOnlineServiceBase, base);
        PG_Online button;
        QVERIFY(button.probe());
    }

private:
    // The page's probe stopped, and what it reported before handled: from
    // here on the test reports the network itself.
    static void stopProbe(PG_Online &button)
    {
        button.probe()->stop();
        QCoreApplication::sendPostedEvents(&button, QEvent::MetaCall);
    }
    // What holds a preset's name in the Documents folder before it is chosen.
    enum Entry
    {
        NoEntry,
        RegularFile,
        LinkOutside,
        LinkInside,
        DanglingLink,
        Folder,
        NamedPipe
    };
    // Chooses the preset of that file name at that path of the server.
    void choose(PG_Online &button, const QString &fileName, const QString &path)
    {
        QAction action;
        action.setData(presetActionData("Preset", fileName, http.base() + path));
        button.Slot_PG_Map_Changed(&action);
    }
    // What the Documents folder holds under that name.
    QByteArray documentText(const QString &name) const
    {
        QFile file(documents + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A file of the user's in the Documents folder.
    bool putDocument(const QString &name, const QByteArray &content)
    {
        QDir().mkpath(documents);
        return writeFile(documents + "/" + name, content);
    }
    static bool writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(content) == content.size();
    }

    LocalHttpServer http;
    QString documents;
    QByteArray presetFile; // an all-presets file the loader takes
};

TONALYX_TEST_MAIN(TestOnline)
#include "tst_online.moc"
