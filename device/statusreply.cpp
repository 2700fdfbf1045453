/*
 * Combines two status words into one integer voltage, which the other functions test or print.
 */
#include "device/statusreply.h"

#include "device/wireformat.h"

namespace {

constexpr int centivoltsPerVolt = 100;
constexpr int highestSafeCentivolts = 16 * centivoltsPerVolt;

} // namespace

int supplyCentivolts(const quint32 *statusWords)
{
    // High 4 and low 210 give 1234, shown as 12.34V.
    return int(statusWords[StatusVoltageHigh] * 256 + statusWords[StatusVoltageLow]);
}

bool isSupplyTooHigh(int centivolts)
{
    // Exactly 1600 does not warn.
    return centivolts > highestSafeCentivolts;
}

QString supplyVoltageText(int centivolts)
{
    return QString::number(double(centivolts) / centivoltsPerVolt, 'f', 2) + QLatin1Char('V');
}
