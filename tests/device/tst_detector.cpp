// The change detector: which frame each pass asks for, in which order.

#include "device/datacommunication.h"
#include "device/globaldata.h"
#include "emulatedlink.h"
#include "frametext.h"
#include "teststate.h"

#include <QtTest>
#include <cstring>
#include <functional>

namespace {

const QString name1 = QStringLiteral("W u1 s0 t9 c0 d0");
const QString status1 = QStringLiteral("R u1 s0 t9 c3 d0");
const QString status2 = QStringLiteral("R u2 s0 t9 c3 d0");

QString out(int unit, int ch, int id, int slot = 0)
{
    return QStringLiteral("W u%1 s%2 t4 c%3 d%4").arg(unit).arg(slot).arg(ch).arg(id);
}

QString sys(int unit, int sub, int slot = 0)
{
    return QStringLiteral("W u%1 s%2 t9 c%3 d0").arg(unit).arg(slot).arg(sub);
}

void linkCascade()
{
    cascadePresent = 1;
    cascadeSystemBlock = systemBlock;
    cascadeSystemShadow = systemBlock;
}

void bumpBand(int ch, int band)
{
    currentImage.outputs[ch].bands[band].gain += 5;
}

const QMap<QString, std::function<void()>> &edits()
{
    static const QMap<QString, std::function<void()>> map = {
        { "bands 20, 2, 7 of output 4",
            [] {
                bumpBand(4, 20);
                bumpBand(4, 2);
                bumpBand(4, 7);
            } },
        { "mix of inputs 3 and 10",
            [] {
                currentImage.outputs[0].mix[3] ^= 1;
                currentImage.outputs[0].mix[10] ^= 1;
            } },
        { "held while a preset operation is prepared",
            [] {
                presetOpPending = 1;
                bumpBand(0, 0);
            } },
        { "master volume with a cascade",
            [] {
                linkCascade();
                systemBlock.masterVolume = 20;
            } },
        { "gain of output 1", [] { currentImage.outputs[1].gain -= 10; } },
        { "output 15 without a cascade", [] { bumpBand(15, 0); } },
        { "output 15 with a cascade",
            [] {
                linkCascade();
                bumpBand(15, 0);
            } },
        { "role of output 3", [] { systemBlock.roles[3] ^= 1; } },
        { "factory reset before an edit",
            [] {
                factoryResetRequest = 1;
                bumpBand(2, 1);
            } },
        { "current preset bytes 48 and 49",
            [] {
                bytesOf(systemBlock)[48] = 3;
                bytesOf(systemBlock)[49] = 1;
            } },
        { "crossover of output 5", [] { currentImage.outputs[5].crossover.hpFrequency = 80; } },
        { "lock group before group 35",
            [] {
                currentImage.outputs[0].password[0] = 'x';
                currentImage.outputs[0].mix[20] ^= 1;
            } },
        { "slot 4 deleted", [] { deletedPresetSlot = 4; } },
        { "store in slot 2",
            [] {
                presetOpPending = 1;
                storePresetRequest = 1;
                presetSlot = 2;
            } },
        { "download of the outputs",
            [] {
                presetOpPending = 1;
                downloadOutputsRequest = 1;
            } },
        { "effects, modes and current preset",
            [] {
                bytesOf(systemBlock)[41] ^= 1;
                bytesOf(systemBlock)[34] ^= 1;
                systemBlock.currentPreset = 4;
            } },
        { "gain of output 0 and a band of output 9",
            [] {
                currentImage.outputs[0].gain -= 10;
                bumpBand(9, 30);
            } },
        { "zone 2 follows on the cascade",
            [] {
                linkCascade();
                systemBlock.zone2Volume = 5;
                systemBlock.modeBits = 1;
            } },
    };
    return map;
}

} // namespace

class TestDetector : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        resetTestState();
        // As after a complete read: the device holds what the model shows.
        systemShadow = systemBlock;
        shadowImage = currentImage;
    }

    void passes_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("passes");
        QTest::addColumn<QStringList>("frames");

        QTest::newRow("bands lowest first, each renaming the effect")
            << "bands 20, 2, 7 of output 4" << 7
            << QStringList { out(1, 4, 2), name1, out(1, 4, 7), name1, out(1, 4, 20), name1,
                   status1 };
        QTest::newRow("mix levels interleave groups 33 and 34")
            << "mix of inputs 3 and 10" << 5
            << QStringList { out(1, 0, 34), name1, out(1, 0, 33), name1, status1 };
        QTest::newRow("preset hold sends only status reads")
            << "held while a preset operation is prepared" << 2 << QStringList { status1, status1 };
        QTest::newRow("master volume goes to both units, then the second unit's copy")
            << "master volume with a cascade" << 4
            << QStringList { sys(2, 5), sys(1, 5), sys(2, 5), status2, status1 };
        QTest::newRow("gain is no edit of the sound setting")
            << "gain of output 1" << 2 << QStringList { out(1, 1, 31), status1 };
        QTest::newRow("outputs 12 to 23 are ignored without a cascade")
            << "output 15 without a cascade" << 1 << QStringList { status1 };
        QTest::newRow("output 15 is channel 3 of unit 2")
            << "output 15 with a cascade" << 3
            << QStringList { out(2, 3, 0), sys(2, 0), sys(1, 0), status2 };
        QTest::newRow("roles of the first unit")
            << "role of output 3" << 2 << QStringList { sys(1, 6), status1 };
        QTest::newRow("a request comes before the edits")
            << "factory reset before an edit" << 4
            << QStringList { sys(1, 96), out(1, 2, 1), name1, status1 };
        QTest::newRow("current preset one byte a pass")
            << "current preset bytes 48 and 49" << 3
            << QStringList { sys(1, 52), sys(1, 52), status1 };
        QTest::newRow("crossover")
            << "crossover of output 5" << 3 << QStringList { out(1, 5, 32), name1, status1 };
        QTest::newRow("lock group 36 before group 35")
            << "lock group before group 35" << 4
            << QStringList { out(1, 0, 36), out(1, 0, 35), name1, status1 };
        QTest::newRow("deleted slot")
            << "slot 4 deleted" << 2 << QStringList { sys(1, 0, 4), name1, sys(1, 52), status1 };
        QStringList store { sys(1, 0, 2), name1 };
        for (int ch = 0; ch < 12; ++ch)
            store << out(1, ch, 0, 2);
        QTest::newRow("store, then the pass polls") << "store in slot 2" << 1 << (store << status1);
        QStringList download { sys(1, 5) };
        for (int ch = 0; ch < 12; ++ch)
            download << out(1, ch, 0);
        QTest::newRow("download ends the pass")
            << "download of the outputs" << 1 << (download << sys(1, 5));
        QTest::newRow("system group 52 before 8 and 29")
            << "effects, modes and current preset" << 4
            << QStringList { sys(1, 52), sys(1, 8), sys(1, 29), status1 };
        QTest::newRow("every band before any group 31")
            << "gain of output 0 and a band of output 9" << 4
            << QStringList { out(1, 9, 30), name1, out(1, 0, 31), status1 };
        QTest::newRow("second unit follows sources and volumes, keeps its own modes")
            << "zone 2 follows on the cascade" << 3
            << QStringList { sys(2, 2), sys(1, 2), sys(2, 2), sys(1, 8) };
    }

    void passes()
    {
        QFETCH(QString, edit);
        QFETCH(int, passes);
        QFETCH(QStringList, frames);
        QVERIFY(edits().contains(edit));
        edits()[edit]();
        DataCommunication link;
        for (int i = 0; i < passes; ++i)
            link.dataProcessor->detectChanges();
        QCOMPARE(frameTexts(link.queuedFrames()), frames);
    }

    void soundEditsRenameTheEffect()
    {
        std::memcpy(currentImage.header.effectName, "Stage 7CH      ", 16);
        systemBlock.currentPreset = 3;
        systemBlock.onlinePresetId = 77;
        systemShadow = systemBlock;
        DataCommunication link;
        QSignalSpy renamed(&link, &DataCommunication::updateEffName);

        currentImage.outputs[0].gain = 500;
        link.dataProcessor->detectChanges();
        QCOMPARE(QByteArray(currentImage.header.effectName, 16), QByteArray("Stage 7CH      ", 16));
        QCOMPARE(renamed.count(), 0);

        currentImage.outputs[0].bands[4].gain = 610;
        link.dataProcessor->detectChanges();
        QCOMPARE(QByteArray(currentImage.header.effectName, 16),
            QByteArray("Custom\0\0\0\0\0\0\0\0 ", 16));
        QCOMPARE(systemBlock.currentPreset, uint8_t(0));
        QCOMPARE(systemBlock.onlinePresetId, uint16_t(0));
        QCOMPARE(outputsEdited, quint8(0));
        QCOMPARE(renamed.count(), 1);
        link.dataProcessor->detectChanges();
        QCOMPARE(frameTexts(link.queuedFrames()).last(), name1);
    }
};

QTEST_GUILESS_MAIN(TestDetector)
#include "tst_detector.moc"
