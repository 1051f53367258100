// geometry.h: points and rectangles in cell coordinates. A rectangle runs from A (top-left,
// inclusive) to B (bottom-right, exclusive), so its width is B.X - A.X.
#pragma once

#include <algorithm>

struct TPoint {
  int X = 0;
  int Y = 0;

  TPoint& operator+=(const TPoint& other) {
    X += other.X;
    Y += other.Y;
    return *this;
  }
  TPoint& operator-=(const TPoint& other) {
    X -= other.X;
    Y -= other.Y;
    return *this;
  }
  friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
  friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  TPoint A;
  TPoint B;

  TRect() = default;
  TRect(int ax, int ay, int bx, int by) : A{ax, ay}, B{bx, by} {}
  TRect(TPoint a, TPoint b) : A(a), B(b) {}

  int Width() const { return B.X - A.X; }
  int Height() const { return B.Y - A.Y; }
  TRect& Move(int dx, int dy) {
    A.X += dx;
    A.Y += dy;
    B.X += dx;
    B.Y += dy;
    return *this;
  }
  // Grows every side outwards by (dx, dy); negative values shrink.
  TRect& Grow(int dx, int dy) {
    A.X -= dx;
    A.Y -= dy;
    B.X += dx;
    B.Y += dy;
    return *this;
  }
  // Becomes the overlap of both (possibly empty).
  TRect& Intersect(const TRect& r) {
    A.X = std::max(A.X, r.A.X);
    A.Y = std::max(A.Y, r.A.Y);
    B.X = std::min(B.X, r.B.X);
    B.Y = std::min(B.Y, r.B.Y);
    return *this;
  }
  // Becomes the smallest rectangle holding both; an empty operand is ignored.
  TRect& Union(const TRect& r) {
    if (r.IsEmpty()) {
      return *this;
    }
    if (IsEmpty()) {
      return *this = r;
    }
    A.X = std::min(A.X, r.A.X);
    A.Y = std::min(A.Y, r.A.Y);
    B.X = std::max(B.X, r.B.X);
    B.Y = std::max(B.Y, r.B.Y);
    return *this;
  }
  bool Contains(const TPoint& p) const {
    return p.X >= A.X && p.X < B.X && p.Y >= A.Y && p.Y < B.Y;
  }
  bool IsEmpty() const { return A.X >= B.X || A.Y >= B.Y; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
