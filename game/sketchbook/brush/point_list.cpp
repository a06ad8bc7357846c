/*
 * Links stroke points into lists and recycles their nodes. A node is either free-standing or in
 * one list, which its _list pointer records and the asserts check. Removing a node unlinks it,
 * resets its point and queues it in PointPool, from where GetPointNode hands it out again.
 */
#include "game/sketchbook/brush/point_list.h"

#include <cassert>

namespace tulvi::game::sketchbook {

PointList::~PointList() {
  Clear();
}

void PointList::AddLast(PointNode* node) {
  assert(node && !node->_list);
  node->_list = this;
  // Reads the old end before it is replaced; in an empty list it is null and the node becomes
  // _first too.
  node->_previous = _last;
  node->_next = nullptr;
  (_last ? _last->_next : _first) = node;
  _last = node;
  ++_count;
}

void PointList::AddFirst(PointNode* node) {
  assert(node && !node->_list);
  node->_list = this;
  node->_next = _first;
  node->_previous = nullptr;
  (_first ? _first->_previous : _last) = node;
  _first = node;
  ++_count;
}

void PointList::Unlink(PointNode* node) {
  assert(node && node->_list == this);
  (node->_previous ? node->_previous->_next : _first) = node->_next;
  (node->_next ? node->_next->_previous : _last) = node->_previous;
  node->_next = node->_previous = nullptr;
  node->_list = nullptr;
  --_count;
}

void PointList::Remove(PointNode* node) {
  // Lets RemoveFirst and RemoveLast do nothing on an empty list.
  if (!node) return;
  // Must come first: the pool expects a node that is in no list.
  Unlink(node);
  PointPool::ReleasePointNode(node);
}

void PointList::AppendAll(PointList& other) {
  // Ends when other is empty, so other must be a different list.
  while (PointNode* n = other._first) {
    other.Unlink(n);
    AddLast(n);
  }
}

void PointList::Clear() {
  while (_last) Remove(_last);
}

PointPool::Store& PointPool::Instance() {
  static Store store;
  return store;
}

PointNode* PointPool::GetPointNode() {
  Store& s = Instance();
  if (s.head < s.free.size()) {
    PointNode* node = s.free[s.head++];
    if (s.head == s.free.size()) s.free.clear(), s.head = 0;
    return node;
  }
  // The pool owns every node through all; growing that vector moves the pointers, not the nodes,
  // so node addresses stay valid.
  s.all.push_back(std::make_unique<PointNode>());
  return s.all.back().get();
}

void PointPool::ReleasePointNode(PointNode* node) {
  if (!node) return;
  assert(!node->_list);
  node->_point.Reset();
  Store& s = Instance();
  // Compacted when half the queue is taken, so it never grows past the nodes made.
  if (s.head > 0 && s.head * 2 >= s.free.size()) {
    // With 10 entries and head at 5, the 5 taken ones are erased and the 5 waiting ones move to
    // the front.
    s.free.erase(s.free.begin(), s.free.begin() + static_cast<std::ptrdiff_t>(s.head));
    s.head = 0;
  }
  s.free.push_back(node);
}

size_t PointPool::CreatedCount() {
  return Instance().all.size();
}

size_t PointPool::FreeCount() {
  const Store& s = Instance();
  return s.free.size() - s.head;
}

}  // namespace tulvi::game::sketchbook
