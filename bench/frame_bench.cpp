// The cost of one frame of the game window. A frame runs about ten times a second; these figures
// show how little of those 100 ms it takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>

#include "game/form1.h"
#include "game/picture_layer.h"
#include "platform/message_box.h"
#include "platform/wave_out.h"
#include "tests/support/qt_application.h"

namespace {

QApplication& application() {
    return testing_support::qtApplication();
}

// A busy 300 × 500 background, as the story's pictures are.
QImage noisePicture() {
    QImage picture(300, 500, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = 0xFF000000u | random.generate();
    }
    return picture;
}

void BM_RedrawSceneNoEffects(benchmark::State& state) {
    application();
    const QImage background = noisePicture();
    QImage bitmap = background;
    game::PictureLayer layer;
    for (auto _ : state) {
        layer.RedrawScene(bitmap, background, {300, 500});
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_RedrawSceneNoEffects);

// All fifty slots live on a screen of `ratio` pixels to the unit: 1, or 2 on a screen of twice the
// usual density, where the bitmap has four times the pixels and the background is scaled up.
void redrawFiftyEffects(benchmark::State& state, qreal ratio) {
    application();
    const QImage background = noisePicture();
    QImage bitmap;
    game::PictureLayer layer;
    layer.RedrawScene(bitmap, background, {300, 500}, ratio);
    for (auto _ : state) {
        // Every slot live, half bursts and half score texts, at their largest.
        for (int i = 0; i < game::PictureLayer::kSlotCount; ++i) {
            if (i % 2 == 0) {
                layer.SpawnEffect(game::kCircleBurstEffect, 30 + 4 * i, 200, QString());
            } else {
                layer.SpawnEffect(game::kScoreTextEffect, 4 * i, 300, QStringLiteral("10p."));
            }
        }
        layer.RedrawScene(bitmap, background, {300, 500}, ratio);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}

void BM_RedrawSceneFiftyEffects(benchmark::State& state) {
    redrawFiftyEffects(state, 1);
}
BENCHMARK(BM_RedrawSceneFiftyEffects);

void BM_RedrawSceneFiftyEffectsDense(benchmark::State& state) {
    redrawFiftyEffects(state, 2);
}
BENCHMARK(BM_RedrawSceneFiftyEffectsDense);

// Full screen on a 3840 × 2160 screen: the game scaled by 2160 / 505, its panel 1283 × 2139.
constexpr qreal kFullScreen4KScale = 2160.0 / 505.0;

void BM_RedrawSceneFiftyEffectsFullScreen4K(benchmark::State& state) {
    redrawFiftyEffects(state, kFullScreen4KScale);
}
BENCHMARK(BM_RedrawSceneFiftyEffectsFullScreen4K);

// The frame after a new picture on a screen of twice the usual density: the picture is scaled up
// once, then copied as on every frame.
void BM_RedrawSceneNewPictureDense(benchmark::State& state) {
    application();
    QImage background = noisePicture();
    QImage bitmap;
    game::PictureLayer layer;
    for (auto _ : state) {
        background.bits();  // a write: the layer sees a picture it has not scaled yet
        layer.RedrawScene(bitmap, background, {300, 500}, 2);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
// Qt scales a large picture on several threads: the CPU time counted is the whole process's.
BENCHMARK(BM_RedrawSceneNewPictureDense)->MeasureProcessCPUTime();

// The same in full screen on 3840 × 2160: the picture is scaled once to 1283 × 2139.
void BM_RedrawSceneNewPictureFullScreen4K(benchmark::State& state) {
    application();
    QImage background = noisePicture();
    QImage bitmap;
    game::PictureLayer layer;
    for (auto _ : state) {
        background.bits();
        layer.RedrawScene(bitmap, background, {300, 500}, kFullScreen4KScale);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_RedrawSceneNewPictureFullScreen4K)->MeasureProcessCPUTime();

class SilentBoxes : public platform::BoxPresenter {
  public:
    void present(const platform::BoxRequest&) override {}
};

void BM_RefreshStatus(benchmark::State& state) {
    application();
    SilentBoxes boxes;
    platform::ScopedBoxPresenter scope(boxes);
    // The window takes a sound output; the silent one keeps the measurement off any sound card.
    platform::selectWaveOutDriver("null");
    game::TForm1 form(QStringLiteral(SORVANE_SOURCE_DIR));
    for (auto _ : state) form.RefreshStatus();
}
BENCHMARK(BM_RefreshStatus);

}  // namespace
