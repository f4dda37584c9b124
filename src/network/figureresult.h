// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The result of a core computation that can refuse its inputs: the value,
// or the reason (a translated text the windows and the command line show).

#include <QString>

#include <optional>
#include <utility>

template <typename T> struct FigureResult
{
    std::optional<T> value;
    QString reason; // empty when value holds

    explicit operator bool() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

template <typename T> FigureResult<T> refusedFigure(const QString &reason)
{
    return {std::nullopt, reason};
}

template <typename T> FigureResult<T> acceptedFigure(T value)
{
    return {std::move(value), QString()};
}
