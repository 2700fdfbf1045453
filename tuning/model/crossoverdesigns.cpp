/*
 * Constant tables of filter sections, one row per slope code, and a lookup that picks the row for
 * a pass, family and slope. Nothing is computed per call: the result points into static storage,
 * so it stays valid for the whole run and the caller must not free it. A row has four section
 * slots, and slots a lower order doesn't need hold the unity section. A null result stands for a
 * flat filter, so callers have to test for it before they read the sections.
 */
#include "tuning/model/crossoverdesigns.h"

namespace {

// Being constexpr, this and the other section helpers let the tables be initialised as constants,
// ready before any code runs that might look up a design.
constexpr FilterSection F(double d)
{
    return { SectionKind::FirstOrder, d, 0 };
}
constexpr FilterSection Q(double d)
{
    return { SectionKind::Biquad, d, 0 };
}
// The only helper with two values. With b = 0 the s^2 term drops out and the section acts as a
// first-order one, 1 / (a s + 1).
constexpr FilterSection P(double a, double b)
{
    return { SectionKind::BesselPrototype, a, b };
}
// Pads the shorter rows, so that going through all four slots of a row works for every order.
constexpr FilterSection U { SectionKind::Unity, 0, 0 };

constexpr double noDivisor = 1.0;

// Odd orders (even slope codes) start with their first-order section.
// clang-format off
const CrossoverDesign linkwitzRiley[slopeCodeCount] = {
    {noDivisor, {F(1.0),           U,                   U,                U}},
    {noDivisor, {Q(1.0),           U,                   U,                U}},
    {noDivisor, {F(1.0),           Q(0.70422535211),    U,                U}},
    {noDivisor, {Q(0.70422535211), Q(0.70422535211),    U,                U}},
    {noDivisor, {F(1.0),           Q(0.62),             Q(0.62),          U}},
    {noDivisor, {Q(1.0),           Q(0.5),              Q(0.5),           U}},
    {noDivisor, {F(1.0),           Q(0.453134315),      Q(0.92592592593), Q(0.453134315)}},
    {noDivisor, {Q(0.92592592593), Q(0.373134315),      Q(0.92592592593), Q(0.373134315)}},
};

// Shared by both passes; the low-pass differs in its first order (the plain
// section) and in the first value of its eighth order.
const CrossoverDesign butterworth[slopeCodeCount] = {
    {noDivisor, {F(0.70422535),    U,                   U,                U}},
    {noDivisor, {Q(0.70422535),    U,                   U,                U}},
    {noDivisor, {F(1.0),           Q(0.5),              U,                U}},
    {noDivisor, {Q(0.92592593),    Q(0.38167939),       U,                U}},
    {noDivisor, {F(1.0),           Q(0.8064616129),     Q(0.3086417953),  U}},
    {noDivisor, {Q(0.96153846),    Q(0.70422535211),    Q(0.2590673575),  U}},
    {noDivisor, {F(1.0),           Q(0.90909090909),    Q(0.625),         Q(0.2222222222)}},
    {noDivisor, {Q(0.98039126),    Q(0.83333333),       Q(0.55555556),    Q(0.1953125)}},
};
const CrossoverDesign butterworthLowPassOrder8
    = {noDivisor, {Q(0.98039216),    Q(0.83333333),       Q(0.55555556),    Q(0.1953125)}};

// Used for the high-pass only. Unlike the two tables above, every row has its own divisor, so the
// values of a row hold only together with that divisor.
const CrossoverDesign besselHighPass[slopeCodeCount] = {
    {1.2683112435, {F(0.70422535),   U,                   U,                  U}},
    {1.2683112435, {Q(0.70422535),   U,                   U,                  U}},
    {1.2854981442, {F(0.756),        Q(0.72463768),       U,                  U}},
    {1.5006420029, {Q(0.96153846),   Q(0.61728395),       U,                  U}},
    {1.3854981442, {F(0.6656),       Q(0.8928571428),     Q(0.54347826),      U}},
    {1.5554981442, {Q(0.980392156),  Q(0.819672131),      Q(0.490196),        U}},
    {1.5554981442, {F(0.5937),       Q(0.943396226415),   Q(0.757575757576),  Q(0.4424778761)}},
    {1.679120141,  {Q(0.98039216),   Q(0.89285714),       Q(0.70422535),      Q(0.40650406)}},
};

// Odd orders get their first-order part from a prototype section whose second value is 0, and it
// need not come first: slope code 2 has it in the second slot, code 4 in the first. Order 5 is
// thus 1 + 2 + 2 over three slots. Rows without a divisor use the cut-off frequency as it is.
const CrossoverDesign besselLowPass[slopeCodeCount] = {
    {noDivisor,     {F(1.0),                        U,                              U,                              U}},
    {1.3616541287,  {P(1.0, 0.3333333333),          U,                              U,                              U}},
    {1.75567236868, {P(0.5693712514, 0.154812441),  P(0.430628846, 0),              U,                              U}},
    {2.1139176749,  {P(0.369, 0.087858766),         P(0.6278294896, 0.109408),      U,                              U}},
    {noDivisor,     {P(0.6656, 0),                  P(1.1402, 0.4128),              P(0.6216, 0.3245),              U}},
    {noDivisor,     {P(1.2217, 0.3887),             P(0.9686, 0.3505),              P(0.5131, 0.2756),              U}},
    {noDivisor,     {P(0.5937, 0),                  P(1.0944, 0.3395),              P(0.8304, 0.3011),              P(0.4332, 0.2381)}},
    {3.17961723751, {P(0.117235677, 0.02064747),    P(0.226516664, 0.0259273886),   P(0.3067559, 0.0294683265),     P(0.3494916166, 0.031272257)}},
};
// clang-format on

// The low-pass of slope code 0: the plain first-order section in every
// family, known or not.
const CrossoverDesign plainFirstOrder = { noDivisor, { F(1.0), U, U, U } };
// These two codes are the ones at which the Butterworth low-pass leaves the table it shares with
// the high-pass.
constexpr int firstOrderCode = 0;
constexpr int eighthOrderCode = 7;

} // namespace

const CrossoverDesign *crossoverDesign(FilterPass pass, int family, int slopeCode)
{
    // Checked before any table is indexed. slopeCodeOff equals slopeCodeCount, so a filter that is
    // switched off ends here too.
    if (slopeCode < 0 || slopeCode >= slopeCodeCount)
        return nullptr;
    const bool high = pass == FilterPass::HighPass;
    const bool lowFirstOrder = !high && slopeCode == firstOrderCode;
    switch (family) {
    // Both passes use the same rows. Row 0 already is the plain first-order section, so the
    // low-pass needs no special case.
    case FamilyLinkwitzRiley:
        return &linkwitzRiley[slopeCode];
    case FamilyButterworth:
        if (lowFirstOrder)
            return &plainFirstOrder;
        return !high && slopeCode == eighthOrderCode ? &butterworthLowPassOrder8
                                                     : &butterworth[slopeCode];
    case FamilyBessel:
        // Row 0 of the low-pass table equals plainFirstOrder, so lowFirstOrder needs no test here
        // either.
        return high ? &besselHighPass[slopeCode] : &besselLowPass[slopeCode];
    default:
        // An unknown family is flat except for the first-order low-pass: family 5 with slope code
        // 0 gives plainFirstOrder for the low-pass and nullptr for the high-pass.
        return lowFirstOrder ? &plainFirstOrder : nullptr;
    }
}
