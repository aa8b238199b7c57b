#pragma once
// One item of the shop's catalogue: a skin (runner model) or a wing. A plain record,
// not a component; the loader keeps one list of each kind for the scene's lifetime.
// IsPurchased is a snapshot taken when the catalogue was built: later purchases go to
// saved progress and the tiles, never back into the record.
#include <string>
#include <utility>

namespace engine {
class FieldVisitor;
}

class ItemInfo {
  public:
    // Values of Type.
    static constexpr int kSkin = 0;
    static constexpr int kWing = 1;

    ItemInfo() = default;
    // name: the item's resource name ("Player3", "Wing2"); price in gold.
    ItemInfo(std::string name, int index, int type, int price, bool isPurchased);

    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }
    // Skins from 0, wings from 1 (GameData counts them).
    int Index() const { return index_; }
    void SetIndex(int value) { index_ = value; }
    int Type() const { return type_; }
    void SetType(int value) { type_ = value; }
    int Price() const { return price_; }
    void SetPrice(int value) { price_ = value; }
    bool IsPurchased() const { return isPurchased_; }
    void SetIsPurchased(bool value) { isPurchased_ = value; }

    // The five properties under their own names, so that a component can list a
    // catalogue among its fields.
    void Reflect(engine::FieldVisitor& v);

  private:
    std::string name_;
    int index_ = 0;
    int type_ = kSkin;
    int price_ = 0;
    bool isPurchased_ = false;
};
