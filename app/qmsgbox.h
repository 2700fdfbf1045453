#pragma once
// The application's own message box: a frameless skinned dialog with a title,
// an icon, a centred text and up to three buttons. Everything reaches it
// through showMessage.

#include "widgets/showmessage.h"

#include <QDialog>

namespace Ui {
class QMsgBox;
}

// Runs a QMsgBox modally and returns the choice as showMessage describes.
int execMessageBox(const QString &text, int kind, int buttonSet, int autoCloseMs);
// Puts execMessageBox behind showMessage.
void installApplicationMessageBox();

class QMsgBox : public QDialog
{
    Q_OBJECT
public:
    QMsgBox(QWidget *parent, const QString &text, MessageKind kind, MessageButtons buttonSet,
        int autoCloseMs);
    ~QMsgBox() override;

    // The window every box that showMessage runs belongs to: the main
    // window sets itself when it is built, and none is left once it is gone.
    static void setOwner(QWidget *owner);

    MessageChoice choice() const { return mChoice; }
    // The three-way sets report the choice instead of accepted/rejected.
    static bool isThreeWaySet(MessageButtons buttonSet);

private slots:
    void on_QB_CloseDlg_clicked();
    void on_QB_skip_clicked();
    void on_QB_next_clicked();
    void on_QB_cancel_clicked();

private:
    void init();
    void selectableText();
    void setupKind();
    void setupButtons();
    void scaleChildren();
    void fitText();
    int keepWordsWhole();
    void setUpKeys();

    MessageChoice mChoice = ChoiceSkipOrClosed;
    Ui::QMsgBox *ui;
    MessageButtons mButtonSet;
    int mAutoCloseMs;
    MessageKind mKind;
    QString mText;
};
