/*
 * Fills a catalogue record and shows its five properties to a field visitor. Values are taken as
 * given, so the caller keeps type and index consistent.
 */
#include "progress/ItemInfo.h"

#include <utility>

#include "engine/core/Reflect.h"

ItemInfo::ItemInfo(std::string name, int index, int type, int price, bool isPurchased)
    : name_(std::move(name)),
      index_(index),
      type_(type),
      price_(price),
      isPurchased_(isPurchased) {}

void ItemInfo::Reflect(engine::FieldVisitor& v) {
    v.Field("Name", name_);
    v.Field("Index", index_);
    v.Field("Type", type_);
    v.Field("Price", price_);
    v.Field("IsPurchased", isPurchased_);
}
