#include "workbench/gui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using wb::MessageAnswer;
using wb::MessageButtons;

// Answers the box that Show opens with a key, once it is up.
MessageAnswer AnswerWithKey(MessageButtons buttons, Qt::Key key) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll.stop();
      QTest::keyClick(box, key);
    }
  });
  poll.start(10);
  wb::gui::QtMessageBoxes boxes(nullptr);
  return boxes.Show("Proqramdan chixilsin?", {}, buttons);
}

// A question whose "Yes" gives something up is not answered "Yes" by Enter alone.
TEST(QtMessageBoxesTest, EnterAnswersAQuestionNoAndAMessageOk) {
  EXPECT_EQ(AnswerWithKey(MessageButtons::YesNo, Qt::Key_Return), MessageAnswer::No);
  EXPECT_EQ(AnswerWithKey(MessageButtons::YesNo, Qt::Key_Escape), MessageAnswer::No);
  EXPECT_EQ(AnswerWithKey(MessageButtons::Ok, Qt::Key_Return), MessageAnswer::Ok);
}

}  // namespace
