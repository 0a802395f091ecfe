// A short list of card numbers in the order they were added: the floor cards of a month that a
// played or turned-up card meets, the cards it takes, the bonus cards turned up during a turn, a
// ppeok stack, a row of a captured pile as the score reads it. Held inline, so recording a turn
// or counting a score allocates nothing.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>

namespace matgo {

template <int Capacity>
class BasicCardList {
  public:
    static constexpr int kCapacity = Capacity;

    BasicCardList() = default;
    BasicCardList(std::initializer_list<int> cards) {
        for (const int card : cards) {
            push(card);
        }
    }

    // A card beyond the capacity is dropped: no turn of the game can produce one.
    void push(int card) {
        if (count_ < kCapacity) {
            cards_[count_++] = static_cast<std::int8_t>(card);
        }
    }
    void clear() { count_ = 0; }
    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    int front() const { return cards_[0]; }
    int operator[](int index) const { return cards_[static_cast<std::size_t>(index)]; }
    bool contains(int card) const { return std::find(begin(), end(), card) != end(); }

    const std::int8_t* begin() const { return cards_.data(); }
    const std::int8_t* end() const { return cards_.data() + count_; }

    friend bool operator==(const BasicCardList& a, const BasicCardList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<std::int8_t, kCapacity> cards_{};
    std::uint8_t count_ = 0;
};

// A month has four cards; with the bonus cards a stack can carry, no turn's list comes near 16.
using CardList = BasicCardList<16>;

}  // namespace matgo
