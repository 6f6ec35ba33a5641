// An ordered list with a current-element cursor, the container of every game
// object. Adding inserts a zero-filled element after the cursor and makes it
// current; deleting the current element makes the previous one current (or
// puts the cursor before the first), so a walk that deletes what it looks at
// goes on with the element after it. Stepping past the last element answers
// that there is none. Remembered places survive deletions the same way.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

namespace dedaru {

template <typename T>
class ObjectList {
  using Storage = std::list<T>;

 public:
  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;

  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;

  // --- the cursor -------------------------------------------------------------
  // Puts the cursor before the first element; next() then gives the first.
  void rewind() { cursor_ = items_.end(); }
  // Steps to the next element; false (cursor unchanged) when there is none.
  bool next() {
    iterator candidate = cursor_ == items_.end() ? items_.begin() : std::next(cursor_);
    if (candidate == items_.end()) return false;
    cursor_ = candidate;
    return true;
  }
  // Steps back; false (cursor unchanged) at the first element or before it.
  bool previous() {
    if (cursor_ == items_.end() || cursor_ == items_.begin()) return false;
    --cursor_;
    return true;
  }
  // Moves the cursor to the last element; false when the list is empty.
  bool last() {
    if (items_.empty()) return false;
    cursor_ = std::prev(items_.end());
    return true;
  }
  // Selects the element at a zero-based position; false when out of range.
  bool select(std::size_t position) {
    if (position >= items_.size()) return false;
    cursor_ = std::next(items_.begin(), static_cast<std::ptrdiff_t>(position));
    return true;
  }
  bool hasCurrent() const { return cursor_ != items_.end(); }
  // Only with a current element: before the first there is nothing to read.
  T& current() {
    assert(hasCurrent() && "ObjectList::current() before the first element");
    return *cursor_;
  }
  const T& current() const {
    assert(hasCurrent() && "ObjectList::current() before the first element");
    return *cursor_;
  }
  iterator cursor() { return cursor_; }
  void setCursor(iterator position) { cursor_ = position; }

  // Inserts a zero-filled element after the cursor (at the front when the
  // cursor is before the first) and makes it current.
  T& add() {
    iterator at = cursor_ == items_.end() ? items_.begin() : std::next(cursor_);
    cursor_ = items_.emplace(at);
    changed();
    return *cursor_;
  }
  // Inserts a zero-filled element right after `position` (at the front for
  // end()) and leaves the cursor where it is: for a step that puts something
  // beside an object it was handed, outside any walk of the list.
  T& addAfter(iterator position) {
    const iterator at = position == items_.end() ? items_.begin() : std::next(position);
    T& item = *items_.emplace(at);
    changed();
    return item;
  }
  // Appends after the last element and makes it current.
  T& append() {
    last();
    return add();
  }
  // Deletes the current element; the previous one becomes current.
  void erase() { erase(cursor_); }
  // Deletes the element at `doomed`; a cursor or a remembered place on it
  // moves to the previous element (or before the first), as erase() does.
  void erase(iterator doomed) {
    if (doomed == items_.end()) return;
    const iterator previous = doomed == items_.begin() ? items_.end() : std::prev(doomed);
    if (cursor_ == doomed) cursor_ = previous;
    for (iterator& mark : marks_)
      if (mark == doomed) mark = previous;
    items_.erase(doomed);
    changed();
  }
  void clear() {
    items_.clear();
    marks_.clear();
    cursor_ = items_.end();
    changed();
  }
  // Changes whenever an element is added or deleted, and is never the same
  // for two lists, so a filing of elements made at one generation is sound
  // (every element it points to is still there) exactly while it lasts.
  std::uint64_t generation() const { return generation_; }

  // Remembers the current element (a stack, so inner walks nest) and later
  // makes it current again. A remembered element that was deleted meanwhile
  // comes back as its previous element, so the outer walk goes on after it.
  void remember() { marks_.push_back(cursor_); }
  void restore() {
    if (marks_.empty()) return;
    cursor_ = marks_.back();
    marks_.pop_back();
  }

  // --- plain access that leaves the cursor alone -------------------------------
  std::size_t count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  T& front() {
    assert(!empty());
    return items_.front();
  }
  T& back() {
    assert(!empty());
    return items_.back();
  }

  // --- checks of the list's own state (for the world validation) ---------------
  // Places still remembered: zero between frames, when every walk that
  // remembered its place has restored it.
  std::size_t rememberedCount() const { return marks_.size(); }
  // The cursor and every remembered place are an element of this list or the
  // place before the first. Walks the whole list.
  bool cursorsValid() const {
    auto valid = [this](const_iterator at) {
      if (at == items_.end()) return true;
      for (const_iterator it = items_.begin(); it != items_.end(); ++it)
        if (it == at) return true;
      return false;
    };
    return valid(cursor_) && std::all_of(marks_.begin(), marks_.end(), valid);
  }

 private:
  void changed() { generation_ = nextGeneration(); }
  static std::uint64_t nextGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
  }

  Storage items_;
  iterator cursor_ = items_.end();
  std::vector<iterator> marks_;
  std::uint64_t generation_ = nextGeneration();
};

}  // namespace dedaru
