/*
 * Builds the print form around the laid-out second page of Forma 1-EM.
 */
#include "statistics/app/form2.h"

#include "statistics/app/forma_1em_pages.h"

namespace tervalo {

TForm2::TForm2() : QuickRep1(MakeForma1EMPage2()) {}

}  // namespace tervalo
