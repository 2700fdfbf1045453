#pragma once
// A spin box drawn as a ring whose coloured arc grows clockwise from the
// bottom with the value; the number is shown on top, scaled by a step and
// an offset the owner sets.

#include <QSpinBox>

class QRegExpValidator;

class CHGainSpin : public QSpinBox
{
    Q_OBJECT
public:
    explicit CHGainSpin(QWidget *parent = nullptr);

    void SetRange(int min, int max);
    void SetStep(int step) { mStep = step; }
    void SetOffset(int offset) { mOffset = offset; }
    void SetValue(int value, bool notify);
    void StepUp();
    void StepDown();
    void CommitText();
    int arcAngle() const { return mArc; }

    QString textFromValue(int v) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &input, int &pos) const override;
    // The wheel and the arrow keys step by the owner's step, as StepUp does.
    void stepBy(int steps) override;

signals:
    void spinClicked();
    void spinValue_Changed();
    void rightButtonClicked(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private slots:
    void RightButtonMenuClicked(QPoint mPos);

private:
    int mValue = 0;
    int mMinimum = 0;
    int mMaximum = 100;
    int mStep = 1;
    int mOffset = 0;
    int mArc = 0;
    QRegExpValidator *mValidator;
};
