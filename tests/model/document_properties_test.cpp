#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/hint_language.h"
#include "model/tw_action_queue.h"
#include "tests/model/document_fixture.h"
#include "tests/model/fake_control_factory.h"
#include "tests/model/headless_editor.h"
#include "tests/model/state_processor.h"

namespace {

using Names = std::vector<std::string>;

// The document's three editable objects in the headless editor: 100 frames, one segment keyed
// at 5 over [0, 6), and a loaded live overlay of 10 frames (its files are never read here).
struct properties_fixture : test::document_fixture {
  properties_fixture() {
    set_frames(100);
    segment = &add_segment(5, 0, 6);
    document.Overlay().frameFiles.assign(10, "o.bmp");
    shell.attach_editor(&editor);
    forget();
  }
  ~properties_fixture() { SetHintLanguage(0); }

  void show(EditableObject& object) { editor.set_object(&object); }
  TWCompInterface& composition() { return document.CompositionInterface(); }
  TWOverlayInterface& overlay() { return document.Overlay().Interface(); }
  TWSegmentInterface& face() { return segment->Interface(); }
  Names steps() { return UndoWatchItems(document.UndoQueue()); }

  test::fake_control_factory factory;
  test::headless_editor editor;
  TWSegment* segment;
};

TEST(DocumentProperties, RowsInKeyOrderForEachObjectOnly) {
  properties_fixture f;
  f.show(f.composition());
  EXPECT_EQ(f.editor.paths(),
            (Names{"Export", "Export/Framerate", "Export/Inaccuracy", "Export/Pixel aspect ratio",
                   "Export/Pixel aspect ratio/x", "Export/Pixel aspect ratio/y", "Export/Transfrom Model",
                   "Start frame", "Task", "Work area", "Work area/From", "Work area/To"}));
  f.show(f.overlay());
  EXPECT_EQ(f.editor.paths(),
            (Names{"Alignment", "Alignment/x", "Alignment/xx", "Alignment/xy", "Alignment/y", "Alignment/yx",
                   "Alignment/yy", "Alpha interpretation", "Match frame", "Source offset", "Trimming",
                   "Trimming/From", "Trimming/To", "Type"}));
  f.show(f.face());
  EXPECT_EQ(f.editor.paths(),
            (Names{"Parameters", "Parameters/Estimation method", "Parameters/Estimation method/Matching radius",
                   "Parameters/Estimation method/Max motion change", "Parameters/Estimation method/Tracker size",
                   "Parameters/Motion model", "Parameters/Original mask in all frames",
                   "Parameters/Reference frame pitch", "Time range", "Time range/From", "Time range/To"}));
  // No table's rows apply to another object.
  for (EditableObject* owner : std::vector<EditableObject*>{&f.composition(), &f.overlay(), &f.face()}) {
    for (EditableObject* other : std::vector<EditableObject*>{&f.composition(), &f.overlay(), &f.face()}) {
      for (const auto& [key, property] : *owner->Properties()) {
        EXPECT_EQ(property->AppliesTo(other), owner == other) << owner->Name() << " " << key;
      }
    }
  }
  EXPECT_EQ(f.composition().Name(), "Composition");
  EXPECT_EQ(f.overlay().Name(), "Overlay");
  EXPECT_EQ(f.face().Name(), "Segment");
}

struct HintCase {
  const char* path;
  int language;
  std::string text;  // the whole hint, or its end when `ending`
  bool ending;
};

TEST(DocumentProperties, CompositionHintsInBothLanguages) {
  const HintCase cases[] = {
      {"Start frame", 0, "Number assigned to the first frame in composition", false},
      {"Start frame", 1, "Номер первого кадра в композиции", false},
      {"Work area", 1, "Рабочая область композиции", false},
      {"Work area/From", 0, "", false},
      {"Task", 0,
       "The parameter determines subsequent actions with found motion of masked area. In current state 'Motion "
       "Tracking' an overlay is given same motion in order to look accurately glued above mobile underlay",
       false},
      {"Task", 1,
       "Параметр определяет последующие действия с найденным движением маскированной области. В текущем положении "
       "Motion Tracking заплатке придается такое же движение, чтобы она выглядела аккуратно приклеенной поверх",
       false},
      {"Export", 0,
       "The choice of these parameters affects only the way data are exported from Tarnwick and has no visible "
       "consequences for the video data loaded to Tarnwick",
       false},
      {"Export/Framerate", 1,
       "Внутренняя частота кадров композиции. Чтобы изменить частоту кадров при просмотре, используйте Time Controls",
       false},
      {"Export/Pixel aspect ratio/y", 1, "height of a pixel in relative units", false},
      {"Export/Inaccuracy", 0,
       "\nCurrent value of the parameter means that found transformations in this composition will be transmitted "
       "precisely without any loss at the expense of making each frame in After Effects ® the key frame",
       true},
      {"Export/Transfrom Model", 0,
       "Select how the computed motion parameters are uploaded to After Effects ®.\nCurrent value 'Auto' allows "
       "Tarnwick to select the most suitable parameter representation method (among Translation, Rigid, "
       "Rigid+Scale, Affine (Mixed Transform)) depending on the current segment 'Motion model' and the selected "
       "'Inaccuracy' parameter value",
       false},
      {"Export/Transfrom Model", 1,
       "(в After Effects ®).\nВыбранное значение Auto позволяет Tarnwick выбрать наиболее подходящее представление "
       "(из Translation, Rigid, Rigid+Scale, Affine (Mixed Transform)) в зависимости от модели движений в сегментах "
       "и величины параметра Inaccuracy",
       true},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.path << " " << c.language);
    properties_fixture f;
    f.show(f.composition());
    SetHintLanguage(c.language);
    const std::string hint = f.editor.hint(c.path);
    if (c.ending) {
      ASSERT_GE(hint.size(), c.text.size());
      EXPECT_EQ(hint.substr(hint.size() - c.text.size()), c.text);
    } else {
      EXPECT_EQ(hint, c.text);
    }
  }
}

TEST(DocumentProperties, HintsThatFollowTheValue) {
  properties_fixture f;
  f.show(f.composition());
  f.document.SetExportInaccuracy(0.3f);
  EXPECT_EQ(f.editor.hint("Export/Inaccuracy").substr(f.editor.hint("Export/Inaccuracy").find("\nCurrent")),
            "\nCurrent value of the parameter means that maximal inaccuracy of any point displacement in any frame "
            "including invisible points outside the mask and the overlay in After Effects ® will be at most 0.3 "
            "pixels");
  f.document.SetTask(TaskType::MotionCompensation);
  EXPECT_NE(f.editor.hint("Task").find("state 'Motion Compensation' the underlay"), std::string::npos);
  f.document.SetExportModel(ExportModel::Rigid);
  EXPECT_EQ(f.editor.hint("Export/Transfrom Model"),
            "Select how the computed motion parameters are uploaded to After Effects ®.\nCurrent value 'Rigid' enables "
            "transmission of the computed motion as a combination of layer translation and rotation (no scaling), "
            "even if this requires motion approximation");
  f.document.SetExportModel(ExportModel::CornerPin);
  EXPECT_EQ(f.editor.hint("Export/Transfrom Model"),
            "Select how the computed motion parameters are uploaded to After Effects ®.\nCurrent value 'Affine Corner "
            "Pin' selects accurate transmission of the computed motion by creating the Corner Pin effect, in which "
            "transformations are determined by the displacements of the four frame corners. (For affine motion, only "
            "three out of four displacements are independent)");
  SetHintLanguage(1);
  EXPECT_EQ(f.editor.hint("Export/Transfrom Model").substr(f.editor.hint("Export/Transfrom Model").find("\n")),
            "\nВыбранное значение Affine Corner Pin обеспечивает передачу вычисленных движений без искажений "
            "посредством создания эффекта Corner Pin, в котором трансформации определяются смещением четырех углов "
            "кадра (для аффинных движений только три из этих смещений независимы)");
}

TEST(DocumentProperties, OverlayHintsAndTheReadOnlyType) {
  properties_fixture f;
  f.show(f.overlay());
  SetHintLanguage(1);
  EXPECT_EQ(f.editor.hint("Source offset"), "Смещение материала наклейки от начала композиции");
  EXPECT_EQ(f.editor.hint("Alignment"), "Выравнивание наклейки относительно подложки на кадре совмещения");
  EXPECT_EQ(f.editor.hint("Alignment/xy"), "Affine parameter of initial overlay transformation");
  EXPECT_EQ(f.editor.hint("Trimming/To"), "");
  SetHintLanguage(0);
  EXPECT_EQ(f.editor.hint("Type"),
            "Still overlay does not change in time, while live overlay is essentially a video stream");
  EXPECT_EQ(f.editor.control("Type").shown(), "Live");
  EXPECT_EQ(f.editor.control("Type").state(), PropertyControl::read_only);
  f.document.Overlay().frameFiles.resize(1);
  f.editor.refresh();
  EXPECT_EQ(f.editor.control("Type").shown(), "Still");
}

TEST(DocumentProperties, SegmentHintsFollowTheParameters) {
  properties_fixture f;
  f.show(f.face());
  const std::string pitch7 = f.editor.hint("Parameters/Reference frame pitch");
  EXPECT_NE(pitch7.find("A pitch of 7 means that new reference frames are generated every 7 frames and motion is "
                        "estimated between frame 0 and frames 1 to 7, and so on. This value may need to be decreased "
                        "for motion with big rotation,  however"),
            std::string::npos);
  EXPECT_NE(f.editor.hint("Parameters/Estimation method/Tracker size")
                .find("The value of 8 leads to 64 pixels in most (square) blocks"),
            std::string::npos);
  EXPECT_EQ(f.editor.hint("Parameters/Estimation method"),
            "Normal method is recommended in most cases. However when the processing time is critical you may try "
            "the Fast method. Intensive estimation method is surely slowly than others, but might help sometimes");
  EXPECT_EQ(f.editor.hint("Time range"), "Time range of the segment in composition");
  SegmentParams p = f.segment->Parameters();
  p.MaskGenerationPitch = 1;
  p.MotionModel = TransformClass::Rigid;
  p.OriginalMaskInAllFrames = true;
  f.segment->SetParameters(p);
  EXPECT_NE(f.editor.hint("Parameters/Reference frame pitch").find("between frame 0 and frames 1 , and so on."),
            std::string::npos);
  EXPECT_NE(f.editor.hint("Parameters/Motion model").find("(no zoomand the camera does not close up"),
            std::string::npos);
  SetHintLanguage(1);
  EXPECT_NE(f.editor.hint("Parameters/Reference frame pitch").find("Шаг 1 означает, что каждый кадр будет кадром "
                                                                   "отсчета.Это значение"),
            std::string::npos);
  EXPECT_EQ(f.editor.hint("Parameters/Original mask in all frames"),
            "Одна и та же маска используется для вычисления движения на всех кадрах. В большинстве случаев "
            "рекомендуется также уменьшить 'Reference frame pitch'");
  EXPECT_EQ(f.editor.hint("Time range"), "Временной диапазон сегмента в композиции");
  EXPECT_EQ(f.editor.hint("Parameters/Motion model"),
            "Выберите модель движения, которая наиболее соответствует реальному движению в сцене. Модель Rigid есть "
            "сдвиг + вращение, т.е. допускает смещение и вращение, но не масштабирование маски. Может быть "
            "достаточна в случаях, когда объект вращается, либо камера поворачивается (без зумаили наезда на объект)");
}

struct StateCase {
  MotionEstimation method;
  int radius, acceleration, block;
};

TEST(DocumentProperties, ParameterStatesFollowTheMethodAndTheQueue) {
  const int e = PropertyControl::editable, n = PropertyControl::not_applicable;
  const StateCase cases[] = {{MotionEstimation::Fastest, n, n, n},
                             {MotionEstimation::Fast, e, n, e},
                             {MotionEstimation::Normal, e, e, e},
                             {MotionEstimation::Intensive, e, e, e}};
  for (const StateCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    properties_fixture f;
    SegmentParams p = f.segment->Parameters();
    p.MotionEstimation = c.method;
    f.segment->SetParameters(p);
    f.show(f.face());
    EXPECT_EQ(f.editor.control("Parameters/Estimation method/Matching radius").state(), c.radius);
    EXPECT_EQ(f.editor.control("Parameters/Estimation method/Max motion change").state(), c.acceleration);
    EXPECT_EQ(f.editor.control("Parameters/Estimation method/Tracker size").state(), c.block);
    EXPECT_EQ(f.editor.control("Parameters/Motion model").state(), e);
    EXPECT_EQ(f.editor.control("Time range/To").state(), e);
  }
  properties_fixture f;
  test::state_processor processor;
  img::bitmask mask(8, 6);
  mask.fill(false);
  mask.set(2, 2, true);
  f.segment->SetMask(mask);
  ASSERT_TRUE(f.segment->StartProcessing());
  f.show(f.face());
  EXPECT_EQ(f.editor.control("Parameters/Estimation method/Tracker size").state(), PropertyControl::read_only);
  EXPECT_EQ(f.editor.control("Parameters/Original mask in all frames").state(), PropertyControl::read_only);
  EXPECT_EQ(f.editor.control("Time range/From").state(), e);
  f.segment->SetQueued(SegmentState::Idle);
}

TEST(DocumentProperties, TrackerSizeEditsAreLimitedStepsAndRebuildAfterTheChange) {
  properties_fixture f;
  f.show(f.face());
  test::fake_control& block = f.editor.control("Parameters/Estimation method/Tracker size");
  EXPECT_TRUE(block.type("8"));
  EXPECT_EQ(f.steps(), Names{"(Empty)"});
  EXPECT_TRUE(block.type("250"));
  EXPECT_EQ(f.segment->Parameters().ImageBlockSize, 100u);
  EXPECT_EQ(f.steps(), Names{"Change Parameters"});

  // The rows rebuilt after choosing "Fastest" show its states: the record is applied first.
  MotionEstimation seen = MotionEstimation::Normal;
  f.shell.on_rebuild = [&] { seen = f.segment->Parameters().MotionEstimation; };
  f.editor.control("Parameters/Estimation method").choose(0);
  EXPECT_EQ(seen, MotionEstimation::Fastest);
  EXPECT_EQ(f.editor.control("Parameters/Estimation method/Tracker size").state(), PropertyControl::not_applicable);
  f.shell.run_deferred();
  EXPECT_EQ(f.editor.control("Parameters/Estimation method/Matching radius").state(), PropertyControl::not_applicable);
}

TEST(DocumentProperties, FramesAreShownAndTypedFromTheStartFrame) {
  properties_fixture f;
  f.document.SetStartFrame(1);
  f.forget();
  f.show(f.composition());
  EXPECT_EQ(f.editor.control("Work area/From").shown(), "1");
  EXPECT_EQ(f.editor.control("Work area/To").shown(), "101");
  ASSERT_TRUE(f.editor.control("Work area/To").type("51"));
  EXPECT_EQ(f.document.WorkArea(), (Span{0, 50}));
  EXPECT_EQ(f.steps(), Names{"Change Work Area"});
  EXPECT_EQ(f.notified, Names{"WorkAreaChanged"});

  f.document.SetStartFrame(100);
  f.show(f.overlay());
  ASSERT_TRUE(f.editor.control("Source offset").type("105"));
  EXPECT_EQ(f.document.Overlay().sourceOffset, 5);
  ASSERT_TRUE(f.editor.control("Match frame").type("107"));
  EXPECT_EQ(f.document.Overlay().matchFrame, 7);
  ASSERT_TRUE(f.editor.control("Alignment/xx").type("2"));
  EXPECT_EQ(f.document.Overlay().initialTransform.xx, 2);
  EXPECT_EQ(f.document.Overlay().alignment, Alignment::None);
  EXPECT_EQ(f.steps()[0], "Change Transformation");

  f.show(f.face());
  EXPECT_EQ(f.editor.control("Time range/From").shown(), "100");
  EXPECT_EQ(f.editor.control("Time range/To").shown(), "106");
  ASSERT_TRUE(f.editor.control("Time range/To").type("110"));
  EXPECT_EQ(f.segment->TimeSpan(), (Span{0, 10}));
  EXPECT_EQ(f.steps()[0], "Adjust Segment");
}

TEST(DocumentProperties, PixelAspectRatioByNameAndByItsElements) {
  properties_fixture f;
  f.show(f.composition());
  test::fake_control& ratio = f.editor.control("Export/Pixel aspect ratio");
  ratio.choose(3);
  EXPECT_EQ(f.document.PixelAspect().num, 768);
  EXPECT_EQ(f.document.PixelAspect().den, 720u);
  EXPECT_EQ(ratio.shown(), "D1/DV PAL");
  ASSERT_TRUE(f.editor.control("Export/Pixel aspect ratio/x").type("1536"));
  f.editor.refresh();
  EXPECT_EQ(ratio.shown(), "Custom");
  ASSERT_TRUE(f.editor.control("Export/Pixel aspect ratio/y").type("1440"));
  EXPECT_EQ(f.document.PixelAspect().num, 1536);
  EXPECT_EQ(f.document.PixelAspect().den, 1440u);
  f.editor.refresh();
  EXPECT_EQ(ratio.shown(), "D1/DV PAL");
  EXPECT_EQ(f.steps(), (Names{"Change Pixel Aspect Ratio", "Change Pixel Aspect Ratio", "Change Pixel Aspect Ratio"}));
  // A height of 0 is taken by the text but refused by the step.
  f.editor.control("Export/Pixel aspect ratio/y").type("0");
  EXPECT_EQ(f.document.PixelAspect().den, 1440u);
  EXPECT_EQ(f.steps().size(), 3u);
}

TEST(DocumentProperties, InaccuracyTypedAboveTheLimit) {
  properties_fixture f;
  f.document.SetExportInaccuracy(0.3f);
  f.show(f.composition());
  test::fake_control& inaccuracy = f.editor.control("Export/Inaccuracy");
  ASSERT_TRUE(inaccuracy.type("12.5"));
  EXPECT_EQ(f.document.ExportInaccuracy(), 10.0f);
  inaccuracy.type("12.5");
  EXPECT_EQ(f.steps(), Names{"Change Export Inaccuracy"});
  inaccuracy.type("-1");
  EXPECT_EQ(f.document.ExportInaccuracy(), 0.0f);
  EXPECT_TRUE(f.notified.empty());
}

}  // namespace
