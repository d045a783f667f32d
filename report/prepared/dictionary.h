// The store's dictionary: which source object a store key names. Keys are a letter and a
// number ("m12"); the dictionary also hands out the next key of a letter.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

class Component;

// StoreKey -> "Page<n>.<name>" -> source object. Keys compare with ASCII letter case
// ignored, as the stored pages look them up.
class Dictionary {
  public:
    void clear();
    bool hasKey(std::string_view key) const;
    // A key added again names the newer source object from then on; both stay listed.
    void add(const std::string& key, const std::string& sourceName, Component* source);
    // The source object of a key, or nullptr.
    Component* source(std::string_view key) const;
    // Keys in sorted order with their "Page<n>.<name>" texts.
    std::vector<std::pair<std::string, std::string>> sortedNames() const;
    std::size_t size() const { return sourceNames_.size(); }

    // The key for the next object of a letter: halve down from 10000 to the first number
    // in use (or to 1), then count up to the first free number. Keys added one after
    // another therefore come out as 1, 2, 3, ..., and saved pages rely on exactly this.
    std::string nextKey(char letter) const;

  private:
    struct KeyLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    // Whether letter + n is a key, and the first number >= n that is not.
    bool hasNumber(unsigned char letter, long n) const;
    long firstFreeNumber(unsigned char letter, long n) const;
    void addNumber(unsigned char letter, long n);
    void removeNumber(unsigned char letter, long n);

    std::multimap<std::string, std::size_t, KeyLess> names_;       // index into sourceNames_
    std::vector<std::pair<std::string, Component*>> sourceNames_;  // registration order
    // The numbers in use per lower-case key letter, as merged runs first -> last, so that
    // handing out a key does not walk every key of the letter.
    std::map<unsigned char, std::map<long, long>> numbers_;
};

}  // namespace report
