#pragma once
// Moves a frameless dialog by a band along its top: a left press in the band
// starts a drag, moves with a button held move the window, any release ends
// it. On Wayland the compositor moves the window on request. Installed as an
// event filter on the dialog, which keeps the rest of its mouse handling.

#include <QObject>
#include <QPoint>

class QWidget;

// The dialogs' band, in design pixels.
constexpr int dialogDragBandHeight = 25;

class DragBand : public QObject
{
    Q_OBJECT
public:
    // The band is designHeight × uiScale pixels high (truncated), or
    // designHeight itself when it does not scale.
    DragBand(QWidget *window, int designHeight = dialogDragBandHeight, bool scaled = true);

    bool isDragging() const { return mDragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int bandHeight() const;

    QWidget *mWindow;
    int mDesignHeight;
    bool mScaled;
    bool mDragging = false;
    QPoint mDragOffset;
};
