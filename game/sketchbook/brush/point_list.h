#pragma once
// The lists of a stroke: doubly linked lists of pooled nodes, each holding one Point, newest last.
// PointPool is the one process-wide store of free nodes: nodes and points are made only when it is dry
// and never freed, so drawing allocates nothing once the pool has grown. Main thread only.
#include <cstddef>
#include <memory>
#include <vector>

#include "game/sketchbook/brush/point.h"

namespace tulvi::game::sketchbook {

class PointList;

class PointNode {
 public:
  Point& Value() { return _point; }
  const Point& Value() const { return _point; }
  PointNode* Next() const { return _next; }
  PointNode* Previous() const { return _previous; }
  // The list holding the node, or null for a free-standing node.
  PointList* List() const { return _list; }

 private:
  friend class PointList;
  friend class PointPool;
  Point _point;
  PointNode* _next = nullptr;
  PointNode* _previous = nullptr;
  PointList* _list = nullptr;
};

class PointList {
 public:
  PointList() = default;
  PointList(const PointList&) = delete;
  PointList& operator=(const PointList&) = delete;
  // Gives every node back to the pool.
  ~PointList();

  PointNode* First() const { return _first; }
  PointNode* Last() const { return _last; }
  int Count() const { return _count; }
  bool Empty() const { return _count == 0; }

  // Links a free-standing node at the end (newest) or the start (oldest).
  void AddLast(PointNode* node);
  void AddFirst(PointNode* node);
  // Unlinks the node (which must be in this list) and gives it back to the pool.
  void Remove(PointNode* node);
  void RemoveFirst() { Remove(_first); }
  void RemoveLast() { Remove(_last); }
  // Gives every node back to the pool.
  void Clear();
  // Moves every node of other to the end of this list, in order.
  void AppendAll(PointList& other);

 private:
  void Unlink(PointNode* node);
  PointNode* _first = nullptr;
  PointNode* _last = nullptr;
  int _count = 0;
};

class PointPool {
 public:
  // A reset free-standing node: from the queue, or new when it is empty.
  static PointNode* GetPointNode();
  // Resets the point and queues the node (which must be in no list).
  static void ReleasePointNode(PointNode* node);

  // Nodes ever made, and nodes waiting in the queue (for tests and benchmarks).
  static size_t CreatedCount();
  static size_t FreeCount();

 private:
  struct Store {
    std::vector<std::unique_ptr<PointNode>> all;
    std::vector<PointNode*> free;  // a queue: taken from the front index on
    size_t head = 0;
  };
  static Store& Instance();
};

}  // namespace tulvi::game::sketchbook
