/*
 * Hands the run's regional settings to money formatting and the export filters.
 */
#include "RegionalStart.h"

#include "MoneyFormat.h"
#include "QBExportFilters.h"

void UseRegionalSettings(const TRegionalSettings& Settings) {
  InitMoneyFormat(Settings);
  SetRegionalSettings(&Settings);
}
