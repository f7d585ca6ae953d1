#pragma once
// A PDF document shown from its bytes: its pages one under the other, fitted to the width, scrolled.
// Drawn by QtPdf, or by poppler where QtPdf is not built (Windows).
#include <QByteArray>
#include <QWidget>

#include <memory>

namespace veltra {

class PdfViewer : public QWidget {
public:
    explicit PdfViewer(QWidget* parent = nullptr);
    ~PdfViewer() override;

    // Shows the document the bytes hold; false, with nothing shown, when they are not a PDF that
    // can be read.
    bool load(const QByteArray& bytes);
    // Pages of the document shown (0 when none).
    int pageCount() const;

private:
    class Backend;
    std::unique_ptr<Backend> _backend;
};

}  // namespace veltra
