/*
 * Finds the controls of a source panel by object name or channel and reads how they look. The
 * lookups end the process through qFatal() when nothing matches, so callers need no null check.
 */
#include "sourcecontrols.h"

#include "device/globaldata.h"
#include "widgets/linebutton.h"
#include "widgets/mypushbutton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QString>
#include <QTest>

const QString &greyedSourceLook()
{
    static const QString look
        = QStringLiteral("{background-color:#171d24;border:2px solid #3b444f;}");
    return look;
}

myPushButton *sourceButton(QWidget *panel, const char *name)
{
    auto *b = panel->findChild<myPushButton *>(QLatin1String(name));
    if (!b)
        qFatal("no button %s", name);
    return b;
}

QLabel *sourceLabel(QWidget *panel, const char *name)
{
    auto *l = panel->findChild<QLabel *>(QLatin1String(name));
    if (!l)
        qFatal("no label %s", name);
    return l;
}

// The click passes through the button's own mouse handling, rather than calling its slot.
void clickSource(QWidget *panel, const char *name)
{
    QTest::mouseClick(sourceButton(panel, name), Qt::LeftButton);
}

// Full opacity, 1.0, is the only value from which a button does not count as faded, unless it is
// larger.
bool fadedSource(QWidget *panel, const char *name)
{
    return sourceButton(panel, name)->mOpacity < 1.0f;
}

// Greying shows in two places, the end of the style sheet and the opacity. A button with only one
// of them ends the run, so that a half-applied state cannot pass for either answer.
bool greyedSource(QWidget *panel, const char *name)
{
    const bool sheetGreyed = sourceButton(panel, name)->styleSheet().endsWith(greyedSourceLook());
    if (sheetGreyed != fadedSource(panel, name))
        qFatal("style sheet and opacity of %s disagree", name);
    return sheetGreyed;
}

LineButton *zoneChannel(QWidget *panel, int ch)
{
    // Channel buttons are told apart by their channel number, not by object name.
    for (LineButton *b : panel->findChildren<LineButton *>()) {
        if (b->mChannel == ch)
            return b;
    }
    qFatal("no channel button %d", ch);
    return nullptr;
}

// The spy keeps one argument list per emission; the first argument is the length, and the order of
// emission is kept.
QList<int> heldMs(const QSignalSpy &holds)
{
    QList<int> ms;
    for (const QList<QVariant> &hold : holds)
        ms << hold.at(0).toInt();
    return ms;
}
