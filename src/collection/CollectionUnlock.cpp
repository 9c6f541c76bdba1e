/*
 * Applies a purchase or a watched video to an unlock record, testing every refusal before the
 * first change, so a refused purchase leaves balance and record untouched.
 */
#include "collection/CollectionUnlock.h"

#include "session/Database.h"

CollectionUnlock::Result CollectionUnlock::Buy(Database& d, CharacterDB& record, Currency currency, int price) {
  if (record.isUnlock) return Result::AlreadyOwned;
  if (price <= 0) return Result::NotOffered;
  int balance = currency == Currency::Coin ? d.Coin() : d.Gem();
  if (balance < price) return Result::NotEnough;
  if (currency == Currency::Coin)
    d.Coin(balance - price);
  else
    d.Gem(balance - price);
  record.isUnlock = true;
  return Result::Unlocked;
}

CollectionUnlock::Result CollectionUnlock::WatchedVideo(CharacterDB& record, int priceVideo) {
  if (record.isUnlock) return Result::AlreadyOwned;
  // With priceVideo 3 the stored count goes 0, 1, 2; the third video sees 2 + 1 >= 3 and unlocks.
  if (record.countVideo + 1 >= priceVideo) {
    record.isUnlock = true;
    return Result::Unlocked;
  }
  ++record.countVideo;
  return Result::NotEnough;
}
