#pragma once
// The frame of a frameless window: a drag in the title band moves it (and
// restores it when maximised; reaching the top of the screen maximises it),
// a press on an edge resizes it, a double click in the title band maximises
// or restores it. Installed as an event filter on the window, which keeps
// its own mouse handling.

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

class FramelessWindow : public QObject
{
    Q_OBJECT
public:
    // Filters the mouse events of window, which it turns frameless.
    explicit FramelessWindow(QWidget *window);

    bool isMaximised() const { return maximised; }
    // Maximises to the primary screen's available area, or restores.
    void toggleMaximised();

signals:
    void maximisedChanged(bool maximised);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mousePress(QMouseEvent *event);
    void mouseMove(QMouseEvent *event);
    void mouseRelease();
    void mouseDoubleClick(QMouseEvent *event);
    void resizeTo(const QPoint &global);
    bool updateResizeCursor(const QPoint &global);
    void setMaximised(bool on);

    QWidget *window;
    QPoint pressPoint;
    QPoint pressWindowPos;
    QRect normalGeometry;
    bool dragging = false;
    bool resizing = false;
    bool maximised = false;
    int restoreOffset = 0;
    int dragStepCount = 0;
    int resizeEdge;
};
