/*
 * Describes the packs on sale as plain values, wrapped in a one-vector list record.
 */
#pragma once
// The chip packs the shop offers.

#include <cstdint>
#include <string>
#include <vector>

#include "common/wire/RecordFields.h"

namespace tarvolo {

struct ShopItemData {
  std::string InAppPurchaseId;
  std::string Name;
  int DeviceType = 0;
  std::string StoreId;
  // Original price, discount and final price are three separate values; nothing here computes one
  // from the others, so changing one leaves the others as they were.
  std::int64_t OriginalPrice = 0;
  float DiscountPercentage = 0.0f;
  std::int64_t FinalPrice = 0;
  std::int64_t VCoins = 0;
};
TARVOLO_WIRE_RECORD(ShopItemData, TARVOLO_FIELD(InAppPurchaseId), TARVOLO_FIELD(Name), TARVOLO_FIELD(DeviceType),
                    TARVOLO_FIELD(StoreId), TARVOLO_FIELD(OriginalPrice), TARVOLO_FIELD(DiscountPercentage),
                    TARVOLO_FIELD(FinalPrice), TARVOLO_FIELD(VCoins));

struct ShopItemDataList {
  std::vector<ShopItemData> InAppPurchases;
};
TARVOLO_WIRE_RECORD(ShopItemDataList, TARVOLO_FIELD(InAppPurchases));

}  // namespace tarvolo
