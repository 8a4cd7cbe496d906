<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="OrlenMotionBlurZoomRotate"/>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="1" valueType="int"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Motion 1"/>
    <key name="tags" type="string_array">
      <string value="Motion"/>
    </key>
  </group>
</Marlow2_preset>
