// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The user guide in a window of its own: the Markdown of docs/guide.<lang>.md,
// compiled into the program as a resource (":/guide/"), with its pictures,
// links between its sections and a search field. The guide is read-only
// and needs nothing of the main window, so it stays usable while a job runs.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QUrl;

// The language of the guide the program opens: "ja" or "en", the
// interface's own.
QString guideLanguage();

// Where the guide of `language` lies among the program's resources.
QString guideResourcePath(const QString &language);

// The anchor of a heading as Markdown renderers of the web make it, so that a
// link "#anchor" in the guide works there and in the window alike: lower
// case, letters, digits, "-" and "_" kept, each blank a "-", everything else
// dropped ("3. 検索の手順（例つき）" gives "3-検索の手順例つき").
QString headingAnchor(const QString &heading);

// The anchors of the headings of one document, in order; a repeated anchor
// gets "-1", "-2", ... as those renderers number it.
QStringList headingAnchors(const QStringList &headings);

class frmGuide : public QWidget
{
    Q_OBJECT

public:
    explicit frmGuide(QWidget *parent = nullptr, const QString &language = guideLanguage());

    // The guide of `language` ("ja", "en"); false when the program holds no
    // such guide (the window then says so).
    bool load(const QString &language);
    QString language() const;

    // The heading anchors of the loaded guide, in order.
    QStringList anchors() const;
    // Scrolls the heading with this anchor to the top; false when there is none.
    bool showSection(const QString &anchor);

    // Ctrl+F: the search field, its text selected.
    void focusFind();
    // Selects the next (or previous) place of `text` from the selection,
    // wrapping round the end; false when the guide does not hold it.
    bool findText(const QString &text, bool backward = false);

    QTextBrowser *browser() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void followLink(const QUrl &url);
    void goBack();
    void markAll(const QString &text);
    void fitPictures();
    void showFindState(const QString &text, bool found);
    int currentMark() const; // 1 for the first place of the text, 0 when the selection is none

    QString m_language;
    QStringList m_anchors;
    std::vector<int> m_back; // scroll positions before each followed link

    QTextBrowser *txtGuide = nullptr;
    QLineEdit *txtFind = nullptr;
    QPushButton *btnBack = nullptr, *btnPrevious = nullptr, *btnNext = nullptr;
    QLabel *lblFound = nullptr;
};
