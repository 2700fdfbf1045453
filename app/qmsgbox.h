#pragma once
// The application's own message box: a frameless skinned dialog with a title,
// an icon, a centred text and up to three buttons. Everything reaches it
// through showMessage.

#include <QDialog>

namespace Ui {
class QMsgBox;
}

// Kinds: 2 tips, 3 error, 4 firmware update failed, 5 firmware update
// completed, 6 link lost, 7 connection failure, any other a warning. Returns
// 0, 1 or 2 for the three-way button sets 5, 9 and 10, and for every other set
// 1 when confirmed and 0 otherwise. An autoCloseMs above 0 closes the box
// after that time.
int showMessage(const QString &text, int kind, int buttonSet, int autoCloseMs);

class QMsgBox : public QDialog
{
    Q_OBJECT
public:
    QMsgBox(QWidget *parent, const QString &text, int kind, int buttonSet, int autoCloseMs);
    ~QMsgBox() override;

    int choice() const { return mChoice; }
    // The three-way sets report the choice instead of accepted/rejected.
    static bool isThreeWaySet(int buttonSet);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_skip_clicked();
    void on_QB_next_clicked();
    void on_QB_cancel_clicked();

private:
    void init();
    void setupKind();
    void setupButtons();
    void scaleChildren();

    int mChoice = 0;
    Ui::QMsgBox *ui;
    int mButtonSet;
    int mAutoCloseMs;
    int mKind;
    QString mText;
    bool mDragging = false;
    QPoint mDragOffset;
};
