/*
 * Shows a PDF through one of two Backend classes chosen at compile time, with PdfViewer only
 * forwarding to it. The poppler one puts a PdfPages widget in a scroll area, which lays the pages
 * out by height-for-width and renders them while painting, keeping a few images. The QtPdf one
 * feeds a QPdfView from a document that reads an in-memory buffer. Both add their view to the
 * owner's layout, so that layout has to exist before the backend is made.
 */
#include "ui/controls/pdf_viewer.h"

#include <QVBoxLayout>

#ifdef VELTRA_PDF_VIEW_POPPLER
#include <poppler-qt6.h>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <map>
#else
#include <QBuffer>
#include <QPdfDocument>
#include <QPdfView>
#endif

namespace veltra {

#ifdef VELTRA_PDF_VIEW_POPPLER

namespace {

constexpr int kGap = 8;           // around and between the pages, as QtPdf's view lays them out
constexpr std::size_t kKept = 6;  // rendered pages kept for repaints

// The pages one under the other at the widget's width, each rendered when it comes into view.
class PdfPages : public QWidget {
public:
    PdfPages(std::unique_ptr<Poppler::Document> document, QWidget* parent) : QWidget(parent), _document(std::move(document)) {
        _document->setRenderHint(Poppler::Document::Antialiasing);
        _document->setRenderHint(Poppler::Document::TextAntialiasing);
        for (int i = 0; i < _document->numPages(); ++i) {
            const std::unique_ptr<Poppler::Page> page = _document->page(i);
            const QSizeF size = page ? page->pageSizeF() : QSizeF();
            // Every page gets a non-empty size, even one that cannot be opened, because pageHeight
            // and the dpi computation divide by its width.
            _sizes.append(size.isEmpty() ? QSizeF(595, 842) : size);
        }
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    int pageCount() const { return int(_sizes.size()); }

    bool hasHeightForWidth() const override { return true; }
    // Must add up the same gaps and page heights as paintEvent. At width 611 a 595 x 842 page is
    // 595 wide and 842 high, so two of them need 8 + 850 + 850 = 1708 pixels.
    int heightForWidth(int width) const override {
        int height = kGap;
        for (const QSizeF& size : _sizes) height += pageHeight(size, width) + kGap;
        return height;
    }
    QSize sizeHint() const override { return QSize(600, heightForWidth(600)); }

protected:
    // The images were rendered for the old width, and rendered() looks them up by page number
    // alone, so they cannot be kept across a resize.
    void resizeEvent(QResizeEvent*) override { _rendered.clear(); }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().brush(QPalette::Dark));
        int top = kGap;
        int first = -1, last = -1;
        for (int i = 0; i < pageCount(); ++i) {
            const QRect page(kGap, top, pageWidth(width()), pageHeight(_sizes[i], width()));
            // QRect::bottom() is the last row inside the page, hence the + 1 before the gap.
            top = page.bottom() + 1 + kGap;
            if (!page.intersects(event->rect())) continue;
            if (first < 0) first = i;
            last = i;
            painter.fillRect(page, Qt::white);
            const QImage& image = rendered(i, page.size());
            if (!image.isNull()) painter.drawImage(page, image);
        }
        // Keep the pages nearest to those in view.
        while (_rendered.size() > kKept && first >= 0) {
            auto farthest = std::max_element(_rendered.begin(), _rendered.end(), [&](const auto& a, const auto& b) {
                return distance(a.first, first, last) < distance(b.first, first, last);
            });
            _rendered.erase(farthest);
        }
    }

private:
    // The floor of 1 keeps the page rectangle and the rendering size positive when the widget is
    // narrower than its two margins.
    static int pageWidth(int width) { return std::max(1, width - 2 * kGap); }
    static int pageHeight(const QSizeF& size, int width) {
        return std::max(1, int(pageWidth(width) * size.height() / size.width()));
    }
    static int distance(int page, int first, int last) { return page < first ? first - page : page > last ? page - last : 0; }

    // A page that fails to render is stored as a null image, so it is not tried again at each
    // repaint. The returned reference stays valid while other pages are added, as std::map does
    // not move its entries.
    const QImage& rendered(int index, QSize pixels) {
        auto found = _rendered.find(index);
        if (found != _rendered.end()) return found->second;
        QImage image;
        if (const std::unique_ptr<Poppler::Page> page = _document->page(index)) {
            const qreal ratio = devicePixelRatioF();
            // A point is 1/72 inch, so a 595-point page drawn 595 pixels wide needs 72 dpi, or 144
            // on a screen with ratio 2. Setting the ratio on the image makes it count as 595 wide
            // again.
            const double dpi = 72.0 * pixels.width() * ratio / _sizes[index].width();
            image = page->renderToImage(dpi, dpi);
            image.setDevicePixelRatio(ratio);
        }
        return _rendered.emplace(index, std::move(image)).first->second;
    }

    std::unique_ptr<Poppler::Document> _document;
    QList<QSizeF> _sizes;  // in points
    std::map<int, QImage> _rendered;
};

}  // namespace

class PdfViewer::Backend {
public:
    explicit Backend(PdfViewer* owner) : _area(new QScrollArea(owner)) {
        _area->setWidgetResizable(true);
        _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _area->setBackgroundRole(QPalette::Dark);
        owner->layout()->addWidget(_area);
    }

    bool load(const QByteArray& bytes) {
        // takeWidget hands ownership back, so the old pages are deleted here. Clearing _pages as
        // well makes pageCount 0 if the new bytes are refused, which includes a document still
        // locked by a password.
        delete _area->takeWidget();
        _pages = nullptr;
        std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
        if (!document || document->isLocked()) return false;
        _pages = new PdfPages(std::move(document), _area);
        _area->setWidget(_pages);
        return true;
    }

    int pageCount() const { return _pages ? _pages->pageCount() : 0; }

private:
    QScrollArea* _area;
    PdfPages* _pages = nullptr;
};

#else

class PdfViewer::Backend {
public:
    // Released in creation order: the view, the document, then the buffer it reads.
    explicit Backend(PdfViewer* owner)
        : _view(new QPdfView(owner)), _document(new QPdfDocument(owner)), _buffer(new QBuffer(owner)) {
        _view->setPageMode(QPdfView::PageMode::MultiPage);
        _view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        owner->layout()->addWidget(_view);
    }

    bool load(const QByteArray& bytes) {
        // The order matters: the view lets go of the document, the document of the buffer, and the
        // buffer is closed before setData, which has no effect on an open QBuffer.
        _view->setDocument(nullptr);
        _document->close();
        _buffer->close();
        _buffer->setData(bytes);
        _buffer->open(QIODevice::ReadOnly);
        _document->load(_buffer);
        // Loading from a device returns no result, so the outcome is read from the status.
        if (_document->status() != QPdfDocument::Status::Ready) {
            _document->close();
            return false;
        }
        _view->setDocument(_document);
        return true;
    }

    int pageCount() const { return _document->status() == QPdfDocument::Status::Ready ? _document->pageCount() : 0; }

private:
    QPdfView* _view;
    QPdfDocument* _document;
    QBuffer* _buffer;
};

#endif

PdfViewer::PdfViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _backend = std::make_unique<Backend>(this);
}

// Defined here, where Backend is complete, because unique_ptr needs the full type to delete it.
PdfViewer::~PdfViewer() = default;

bool PdfViewer::load(const QByteArray& bytes) { return _backend->load(bytes); }

int PdfViewer::pageCount() const { return _backend->pageCount(); }

}  // namespace veltra
