#pragma once

class Database;
struct CharacterDB;

// The unlock rules of the collection, on the record alone: the caller confirms the entry, then
// saves once, so the price and the unlock are written together.
class CollectionUnlock {
 public:
  enum class Currency { Coin, Gem };
  enum class Result { Unlocked, NotEnough, AlreadyOwned, NotOffered };

  // Takes the price and unlocks the record, or changes nothing.
  static Result Buy(Database& d, CharacterDB& record, Currency currency, int price);
  // One watched video: the count goes up, and the last one of priceVideo unlocks the record.
  // The count is not raised by the unlocking video, as stored records have it.
  static Result WatchedVideo(CharacterDB& record, int priceVideo);
};
