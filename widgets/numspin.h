#pragma once
// The numeric field of every page: a spin box whose value is a device code
// and whose text is that code in the user's unit (see numspinrules.h).

#include "widgets/numspinrules.h"

#include <QSpinBox>

class QRegExpValidator;

class NumSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit NumSpin(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetType(int type, bool refresh);
    void SetStep(double step);
    void SetOffset(double offset);
    void SetValue(int v);
    void StepUp();
    void StepDown();
    void CommitText();
    void SetTextColor(const QString &colour);
    // The text shrinks below the skin's size where the field is too narrow
    // for the widest text of its range (the EQ band cells).
    void SetFitText(bool on);

    QString textFromValue(int v) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void stepBy(int steps) override;

    // Delay from taking the focus to selecting the whole text, in ms.
    static constexpr int selectAllDelayMs = 20;

    // Route number carried by the signals; no page changes it.
    int mRoute = -1;
    // The next channel-gain step down with gain step 10 only snaps to the grid.
    bool mSnapNextStepDown = false;

signals:
    void spinValue_Changed(int value, int Route = -1);
    void spinClicked(int Route = -1);
    void spinFocusOut();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SpinFormat format() const;
    void applyStep(int code);
    void reportDataError(int v);
    void fitText();
    void applyStyle();

    QRegExpValidator *mValidator;
    int mType = 0;
    double mScale = 1.0;
    int mOffset = 0;
    // The user typed since the field took the focus; only then does leaving
    // the field commit, so that a shown value never rewrites the data.
    bool mEdited = false;
    QString mTextColour;
    bool mFitText = false;
    int mSkinTextPx = 0; // the skin's size, the largest a fitted text takes
    int mTextPx = 0; // the fitted size; 0 the skin's
};
