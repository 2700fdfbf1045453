#pragma once
// What the words of the last status reply (lampData) say, decoded beside the
// data model so that the window only shows it.

#include <QString>
#include <QtGlobal>

// The supply voltage in hundredths of a volt, from its low and high byte in
// the status words.
int supplyCentivolts(const quint32 *statusWords);
// Above 16 V a car's supply is too high for the amplifier: the window warns.
bool isSupplyTooHigh(int centivolts);
// Volts with two decimals and a "V", as the window shows them: "12.34V".
QString supplyVoltageText(int centivolts);
