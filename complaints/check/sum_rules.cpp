// The sum rules of the two complaint forms on the working image, in the order they run.
// Each statement is one rule: its requirement, then the line appended when the
// requirement does not hold. Every requirement compares 32-bit integer sums exactly;
// rules that share a loop are tested in turn for each index.
#include "complaints/check/sum_rules.h"

namespace brannoc::check {

void SumRules(RuleContext& k) {
  // ---- form 1 (block 1) ----
  for (int c = 1; c <= 17; ++c)
    if (Add32({k.B1(c, 1), k.B1(c, 7)}) != k.B1(c, 8))
      k.AddCheckMessage({1}, "Brannoc -1 нюмряли форма ,  ", c,
                        "  сцт. цзря   1+7 сятирлярин ъями бярабяр дейил  = 8-ъи сятир. ");
  for (int c = 1; c <= 17; ++c)
    if (Add32({k.B1(c, 2), k.B1(c, 4), k.B1(c, 5), k.B1(c, 6)}) != k.B1(c, 1))
      k.AddCheckMessage({2}, "Brannoc -1 нюмряли форма   ,  ", c,
                        "  сцт. цзря   2+4+5+6 сятирлярин ъями бярабяр дейил  = 1-ъи сятир. ");
  for (int r = 1; r <= 8; ++r) {
    if (k.SumB1({2, 4}, r) != k.B1(1, r))
      k.AddCheckMessage({3}, "Brannoc -1 нюмряли форма  ,  ", r,
                        "  сaт. цзря   2+3+4 sutunlarin ъями бярабяр дейил  = 1-ъи sut. ");
    if (k.SumB1({5, 6}, r) != k.B1(1, r))
      k.AddCheckMessage({4}, "Brannoc -1 нюмряли форма  ,  ", r,
                        "  сaт. цзря   5+6 sutunlarin ъями бярабяр дейил  = 1-ъи sut. ");
    if (k.SumB1({7, 14}, r) != k.B1(1, r))
      k.AddCheckMessage({5}, "Brannoc -1 нюмряли форма  ,  ", r,
                        "  сaт. цзря   7+8+9.....+14 sutunlarin ъями бярабяр дейил  = 1-ъи sut. ");
  }

  // ---- form 2 (block 2) ----
  for (int c = 1; c <= 7; ++c) {
    if (k.SumB2(c, {2, 3}) != k.B2(c, 1))
      k.AddCheckMessage({6}, "Brannoc -2 нюмряли форма ,  ", c,
                        "  сцт. цзря   2+3 сятирлярин ъями бярабяр дейил  = 1-ъи сятир. ");
    if (k.SumB2(c, {34, 35}) != k.B2(c, 33))
      k.AddCheckMessage({7}, "Brannoc -2 нюмряли форма ,  ", c,
                        "  сцт. цзря   34+35 сятирлярин ъями бярабяр дейил  = 33-ъи сятир. ");
    if (k.SumB2(c, {29, 32}) != k.B2(c, 28))
      k.AddCheckMessage({8}, "Brannoc -2 нюмряли форма ,  ", c,
                        "  сцт. цзря   29+30+31+32 сятирлярин ъями бярабяр дейил  = 28-ъи сятир. ");
    if (k.SumB2(c, {38, 45}) != k.B2(c, 37))
      k.AddCheckMessage({9}, "Brannoc -2 нюмряли форма ,  ", c,
                        "  сцт. цзря   38+39+40+41+42+43+44+45 сятирлярин ъями бярабяр дейил  = 37-ъи сятир. ");
  }
  for (int r = 1; r <= 25; ++r)
    if (k.SumB2({2, 4}, r) != k.B2(1, r))
      k.AddCheckMessage3({10, Gross, Red}, "Brannoc -2 нюмряли форма, ", r, "  сятр    ", 2, "+3+4 сцтун = ", 1,
                         " ъи сцтуна");
}

}  // namespace brannoc::check
